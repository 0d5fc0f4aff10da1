#include "datawin/solve_for_x.h"

#include "base/numeric.h"
#include "calc/number_text.h"
#include "datawin/solve_backwards.h"
#include "formulas/formula_record.h"

namespace qrv {

namespace {

// The parameter as the message names it: its name in the bay, or its register.
std::string ParamName(const Calculator& calc, int slot) {
  const std::string name = TrimRight(calc.Bay.ParamText(slot));
  return name.empty() ? "M" + std::to_string(slot + 1) : name;
}

}  // namespace

SolveForXState SolveForXAvailable(const ChosenFormula& formula) {
  if (!formula.Listed()) return {false, "Choose a formula first"};
  if (formula.Calc.ErrorShown) return {false, "The display shows Error: clear it (C or CE) first"};
  if (formula.Calc.Bay.XAxisParam() < 0)
    return {false, "Mark the parameter to solve for as x (left click on its axis button)"};
  return {true, "Find every value of the x parameter in its range that gives the display's value"};
}

std::string SolveForX(const ChosenFormula& formula, std::array<double, kBaySize>& values) {
  Calculator& calc = formula.Calc;
  if (!SolveForXAvailable(formula).Enabled) return "";
  const int slot = calc.Bay.XAxisParam();
  // The value the display shows: in the degrees view the value behind it.
  const double target = calc.DmsShown           ? calc.XValue
                        : calc.NumberBase == 10 ? ReadNumber(calc.EntryText)
                                                : FromBaseString(calc.EntryText, calc.NumberBase);
  const double from = ReadNumber(calc.Bay.Param(slot)), to = ReadNumber(calc.Bay.ParamTo(slot));
  const std::string shown = calc.EntryText;
  const std::vector<SolveRoot> roots = SolveForParam(formula, slot, from, to, target);

  const std::string range =
      ParamName(calc, slot) + " from " + GeneralFormat(from) + " to " + GeneralFormat(to);
  std::string message;
  if (roots.empty()) {
    // A learned formula's replay cleared the calculator; the display keeps what was asked for.
    calc.EntryText = shown;
    calc.XValue = target;
    calc.ShowEntry();
    message = "No value of " + range + " gives " + GeneralFormat(target) + ".";
  } else {
    // The first root is the one nearest RANGE FROM: the range may run downwards.
    const SolveRoot& first = from <= to ? roots.front() : roots.back();
    calc.Bay.SetParam(slot, DecimalText(first.X));
    SolveFormula(formula.Library, calc, formula.Index, values);
    const std::size_t count = roots.size();
    message = range + " gives " + GeneralFormat(target) +
              (count == 1 ? " at one value:" : " at " + std::to_string(count) + " values:");
    std::size_t listed = 0;
    // Listed from RANGE FROM on, as the range runs.
    for (std::size_t i = 0; i < count && listed < kListedRoots; ++i, ++listed) {
      const SolveRoot& r = from <= to ? roots[i] : roots[count - 1 - i];
      message += "\r\n" + GeneralFormat(r.X) + (r.Touch ? " (touches)" : "");
    }
    if (count > listed) message += "\r\nand " + std::to_string(count - listed) + " more.";
  }
  return message;
}

}  // namespace qrv
