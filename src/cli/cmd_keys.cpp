// `quorvance keys`: presses keys on a calculator in its start-up state and prints the readout.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculator.h"
#include "calc/key_tokens.h"
#include "cli/cli.h"

namespace qrv::cli {

namespace {

// This text is written by hand: the token list, the key numbers and the register range 1 to 7 do
// not follow ParseTokenInto or kBaySize when those change. The doubled backslashes in the last
// example print as \n, for the shell's printf to read.
constexpr const char* kHelp =
    "Usage: quorvance keys [OPTIONS] [--] TOKEN...\n"
    "       quorvance keys [OPTIONS] -\n"
    "\n"
    "Starts a calculator in its start-up state (ALG, base 10, degrees, general format),\n"
    "presses the tokens in order and prints the readout as it stands at the end: \"0.\" for\n"
    "an empty entry, \"Error\" for the error display, the degree mark as \"\xC2\xB0\", and a "
    "typed\n"
    "exponent appended after \"E\" (1 exp 5 prints 1E+05).\n"
    "\n"
    "With a lone - in place of the tokens (also after --), reads one token sequence per line\n"
    "from standard input and prints one line per sequence, each from a fresh calculator; an\n"
    "empty line prints the start-up display. The results are written when the input ends.\n"
    "\n"
    "Options (before the first token; from the first token on every argument is a token, so\n"
    "- and +/- are keys; -- may mark where the tokens start):\n"
    "  --param N=VALUE   put VALUE into parameter register N (1 to 7) first, for M1..M7;\n"
    "                    may be given several times\n"
    "  --json            print one object per sequence instead: {\"display\", \"indicator\"\n"
    "                    (the status line), \"history\" (the key tape), \"x\" (the current\n"
    "                    value), \"error\" (true while Error is shown)}\n"
    "  --data-dir DIR, --zoom F\n"
    "                    accepted as everywhere; the keys command uses no data files\n"
    "  --help            show this text\n"
    "\n"
    "Tokens (case-insensitive):\n"
    "  digits            a token made only of 0-9, A-F and . is typed character by\n"
    "                    character (A-F act only in base 16)\n"
    "  keys              + - * x / = enter +/- 1/x sqrt sin cos tan sec cosec cotan log\n"
    "                    ^ (y to the x) e^x ln dms ( ) % m1 ... m7 exp hyp inv n! ncr npr\n"
    "                    and or xor mod eqv imp not\n"
    "  tags              each key's tag as the key tape writes it: [sin] [X] [e^ x] [-] ...\n"
    "                    (quote a tag that holds a blank)\n"
    "  key:N             press keypad key N (0 to 58)\n"
    "  controls          clearall clearentry backspace alg rpn deg grad rad base16 base10\n"
    "                    base8 base2 currency (a click on the currency box) dim (a double\n"
    "                    click on the readout) paste:TEXT (Paste with TEXT on the clipboard)\n"
    "\n"
    "A disabled key does nothing, as on the keypad (+ in RPN, digits above the base).\n"
    "An unknown token is named on standard error; nothing is printed and the exit status\n"
    "is 2.\n"
    "\n"
    "Examples:\n"
    "  quorvance keys 2 + 3 =                  5\n"
    "  quorvance keys rad inv hyp tan .5 =     .549306144334055\n"
    "  quorvance keys --param 1=2.5 m1 x 4 =   10\n"
    "  printf '1 / 3 =\\n5 n!\\n' | quorvance keys -\n";

// Calls in this unnamed namespace find this function ahead of the one with the same signature in
// cli.h, so a change to the escaping there does not reach the keys output. Bytes from 0x80 up pass
// through unchanged, which keeps UTF-8 text such as the degree mark whole.
void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// One result line (without its newline).
void AppendResult(std::string& out, const Calculator& calc, bool json) {
  if (!json) {
    out += calc.LastReadoutText;
    return;
  }
  out += "{\"display\":";
  AppendJsonString(out, calc.LastReadoutText);
  out += ",\"indicator\":";
  // The status line holds a blank before each word.
  std::string_view indicator = calc.IndicatorText;
  while (!indicator.empty() && indicator.front() == ' ') indicator.remove_prefix(1);
  AppendJsonString(out, indicator);
  out += ",\"history\":";
  AppendJsonString(out, calc.FormulaHistory);
  out += ",\"x\":";
  // JSON has no infinity or not-a-number, hence null. to_chars writes the shortest digits that
  // read back as the same double, whatever the locale, and adds no terminating zero, so the end is
  // taken from r.ptr.
  if (std::isfinite(calc.XValue)) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, calc.XValue);
    out.append(buf, r.ptr);
  } else {
    out += "null";
  }
  out += ",\"error\":";
  out += calc.ErrorShown ? "true" : "false";
  out += '}';
}

// The carriage return counts as a blank so that lines ending in CR LF leave no stray character on
// their last token.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into tokens and parses them into actions, without allocating for the usual
// tokens. Returns the first unknown token, or an empty view when every token is known.
std::string_view ParseLine(std::string_view line, std::vector<KeyAction>& actions) {
  actions.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    if (line[i] == '[') {  // a tag may hold blanks: "[e^ x]"
      // Without a closing bracket the token ends at the next blank like any other. With one it
      // still runs on to the next blank, so "[sin]2" is a single token.
      std::size_t close = line.find(']', i);
      if (close != std::string_view::npos) i = close + 1;
    }
    while (i < line.size() && !IsBlank(line[i])) ++i;
    std::string_view token = line.substr(start, i - start);
    // A token holds at least its first non-blank character, so an empty result can only mean
    // success. The view points into the caller's line, and the actions of earlier tokens are still
    // in the vector, so the caller must not apply them after a failure.
    if (!ParseTokenInto(token, actions)) return token;
  }
  return {};
}

// Collects the results and writes them only after the last line, so an unknown token on any line
// leaves standard output empty and gives status 2.
int RunStdin(const Calculator& pristine, bool json) {
  std::string input;
  {
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) input.append(buf, n);
  }
  std::string out;
  out.reserve(input.size() + 64);
  Calculator calc = pristine;
  std::vector<KeyAction> actions;
  actions.reserve(64);
  std::size_t pos = 0;
  long lineNumber = 0;
  while (pos < input.size()) {
    std::size_t end = input.find('\n', pos);
    // A last line without a line feed still counts; pos then becomes size + 1 and ends the loop.
    // "5\n" gives one line, not two, because pos reaches the size.
    if (end == std::string::npos) end = input.size();
    std::string_view line(input.data() + pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    std::string_view unknown = ParseLine(line, actions);
    if (!unknown.empty()) {
      std::cerr << "quorvance keys: unknown token '" << unknown << "' on line " << lineNumber
                << "\n";
      return 2;
    }
    // Undoes the keys of the previous line but keeps the --param registers, which were set in the
    // pristine calculator beforehand.
    calc = pristine;
    for (const KeyAction& a : actions) Apply(calc, a);
    AppendResult(out, calc, json);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

// Reads options up to the first token, prepares one calculator, then parses every token before
// pressing a key, so an unknown one stops the run with nothing on standard output. With no tokens
// at all it prints the start-up display.
int RunKeys(const std::vector<std::string>& args, const GlobalOptions& global) {
  GlobalOptions options = global;
  bool json = false;
  std::vector<std::pair<int, std::string>> params;
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& a = args[i];
    if (a == "--") {
      tokens.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (TakeGlobalOption(args, i, options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      auto [slot, text] = ParamSlotNumber("--param", value);
      params.emplace_back(static_cast<int>(slot), text);
      continue;
    }
    if (a == "--json") {
      json = true;
      ++i;
      continue;
    }
    // A lone "-" or a text such as "-5" is not caught here and goes on to the tokens; "--" was
    // handled above.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      throw std::runtime_error("unknown option '" + a + "' (see quorvance keys --help)");
    }
    tokens.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    break;
  }

  Calculator pristine;
  pristine.Start();
  // Written after Start, so the given values replace whatever it put there. They are applied in
  // the order given: after --param 1=2 --param 1=3 register 1 holds "3".
  for (auto& [slot, text] : params) pristine.Param[static_cast<std::size_t>(slot)] = text;

  // Only a dash standing alone means standard input; "- 5" presses minus and then 5.
  if (tokens.size() == 1 && tokens[0] == "-") return RunStdin(pristine, json);

  std::vector<KeyAction> actions;
  for (const std::string& t : tokens) {
    if (!ParseTokenInto(t, actions)) {
      std::cerr << "quorvance keys: unknown token '" << t << "'\n";
      return 2;
    }
  }
  Calculator calc = pristine;
  for (const KeyAction& a : actions) Apply(calc, a);
  std::string out;
  AppendResult(out, calc, json);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// The variable exists for its initialiser, which adds the command to the list while static objects
// are set up. The fields follow the order in Command: name, summary, help text, function.
[[maybe_unused]] const bool kRegistered = Register(
    {"keys", "press calculator keys and print the readout (scripting, testing)", kHelp, RunKeys});

}  // namespace

}  // namespace qrv::cli
