/*
 * Solves a formula for one parameter: finds the values within a range at which the formula gives a
 * target. The arguments are gathered into the same RangeArgs that the table command uses,
 * PrepareRange sets up the formula from them, and SolveForParam then searches the range. The roots
 * are printed as plain lines or as one JSON object.
 */
#include "cli/text/solve_for.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "base/numeric.h"
#include "cli/console_host.h"
#include "cli/json.h"
#include "cli/range_args.h"
#include "datawin/solve_backwards.h"
#include "formulas/formula_record.h"

namespace qrv::cli {

bool WantsSolveFor(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) {
    // Both spellings count, `--for 3` and `--for=3`; the prefix test includes the equals sign, so
    // a longer option such as `--format` does not match.
    return a == "--for" || a.rfind("--for=", 0) == 0;
  });
}

int RunSolveFor(const std::vector<std::string>& args, const GlobalOptions& global) {
  RangeArgs prepared;
  prepared.Options = global;
  int slot = -1;
  std::string targetText, fromText, toText;
  bool json = false;
  std::vector<std::string> positional;
  // The loop has no step of its own: every branch must move i past what it consumed, as the Take
  // helpers do when they return true.
  for (std::size_t i = 0; i < args.size();) {
    const std::string& a = args[i];
    if (TakeGlobalOption(args, i, prepared.Options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      auto [n, text] = ParamSlotNumber("--param", value);
      prepared.Params.emplace_back(static_cast<int>(n), text);
      continue;
    }
    if (TakeOption(args, i, "--for", value)) {
      slot = static_cast<int>(ParamSlot("--for", value));
      continue;
    }
    if (TakeOption(args, i, "--target", value)) {
      // Called only for its check, so a bad number is refused during parsing. The text is kept
      // because an empty one means the option was absent, which a number could not show: 0 is a
      // valid target.
      NumberOption("--target", value);
      targetText = value;
      continue;
    }
    // Takes the two arguments after it whatever they start with, so `--range -5 5` works and -5
    // never reaches the unknown option test below.
    if (a == "--range") {
      if (i + 2 >= args.size()) throw std::runtime_error("--range takes FROM TO");
      fromText = args[i + 1];
      toText = args[i + 2];
      NumberOption("--range FROM", fromText);
      NumberOption("--range TO", toText);
      i += 3;
      continue;
    }
    if (a == "--json") {
      json = true;
      ++i;
      continue;
    }
    // A lone "-" is not an option and counts as the FORMULA.
    if (a.size() > 1 && a[0] == '-')
      throw std::runtime_error("unknown option '" + a + "' (see quorvance solve --help)");
    positional.push_back(a);
    ++i;
  }
  if (positional.size() != 1) throw std::runtime_error("solve takes one FORMULA");
  if (targetText.empty()) throw std::runtime_error("--for needs --target VALUE");
  if (fromText.empty()) throw std::runtime_error("--for needs --range FROM TO");
  prepared.Formula = positional[0];

  ConsoleHost host("quorvance", ConsoleHost::Questions::FirstSilently);
  PreparedRange range;
  PrepareRange(range, prepared, host);
  const double target = NumberOption("--target", targetText);
  const double from = NumberOption("--range FROM", fromText);
  const double to = NumberOption("--range TO", toText);
  const std::vector<SolveRoot> roots = SolveForParam(range.Chosen(), slot, from, to, target);

  const std::string name = TrimRight(range.Calc.Bay.ParamText(slot));
  const std::string number = "parameter " + std::to_string(slot + 1);
  std::string out;
  if (json) {
    out += "{\"parameter\": " + std::to_string(slot + 1) + ", \"name\": ";
    AppendJsonString(out, name);
    out += ", \"target\": ";
    AppendJsonNumber(out, target);
    out += ", \"roots\": [";
    for (std::size_t i = 0; i < roots.size(); ++i) {
      out += i ? ", {\"x\": " : "{\"x\": ";
      AppendJsonNumber(out, roots[i].X);
      out += ", \"value\": ";
      AppendJsonNumber(out, roots[i].Value);
      out += roots[i].Touch ? ", \"touch\": true}" : ", \"touch\": false}";
    }
    out += "]}\n";
  } else {
    for (const SolveRoot& r : roots) out += GeneralFormat(r.X) + "\n";
  }
  std::cout << out;
  // With --json the object with an empty roots list has already been printed by now, so standard
  // output stays valid JSON although the status is 1.
  if (roots.empty()) {
    std::cerr << "quorvance solve: no value of "
              << EscapedToken(name.empty() ? number : name + " (" + number + ")") << " from "
              << GeneralFormat(from) << " to " << GeneralFormat(to) << " gives "
              << GeneralFormat(target) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qrv::cli
