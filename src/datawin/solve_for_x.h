// The Solve button's "Solve for x": the selected formula solved backwards for the parameter
// marked x, over that row's range, for the value on the display.
#pragma once

#include <array>
#include <string>

#include "calc/parameter_bay.h"
#include "formulas/replay.h"

namespace qrv {

// Whether "Solve for x" can run now, and when not, why (the menu entry's tooltip).
struct SolveForXState {
  bool Enabled = false;
  std::string Reason;
};
SolveForXState SolveForXAvailable(const ChosenFormula& formula);

// How many roots the message lists before it counts the rest.
constexpr int kListedRoots = 20;

// "Solve for x": the roots of the chosen formula for the display's value over the x row's
// range. The first root (the one nearest RANGE FROM) becomes the x row's value and the formula
// is solved with it (`values` are the bay's values a built-in formula reads). Returns the
// message listing the roots found, or saying that none was, naming the parameter and the
// range; "" when it cannot run. The caller says it, after showing the changed row.
std::string SolveForX(const ChosenFormula& formula, std::array<double, kBaySize>& values);

}  // namespace qrv
