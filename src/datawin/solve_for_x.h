// The Solve button's "Solve for x": the selected formula solved backwards for the parameter
// marked x, over that row's range, for the value on the display.
#pragma once

#include <string>

namespace qrv {

class Panel;

// Whether "Solve for x" can run now, and when not, why (the menu entry's tooltip).
struct SolveForXState {
  bool Enabled = false;
  std::string Reason;
};
SolveForXState SolveForXAvailable(const Panel& panel);

// How many roots the message lists before it counts the rest.
constexpr int kListedRoots = 20;

// "Solve for x": the roots of the formula for the display's value over the x row's range. The
// first root (the one nearest RANGE FROM) becomes the x row's value and Solve runs with it;
// the message lists the roots found, or says that none was, naming the parameter and the range.
void SolveForXClick(Panel& panel);
// The same without the message: returns its text ("" when it could not run), so that a window
// can show the changed row before the message.
std::string SolveForX(Panel& panel);

}  // namespace qrv
