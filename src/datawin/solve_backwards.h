// Solving a formula backwards: every value of one parameter, within its range, at which the
// formula gives a wanted value. The range is sampled as the chart samples it, each change of
// sign of (formula - target) is narrowed by bisection until no value the formula can tell apart
// lies between the ends, and the places where the formula only touches the target are searched
// for as well. Poles and jumps, where the sign changes but the value never comes near the
// target, are no roots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datawin/range_eval.h"
#include "formulas/replay.h"

namespace qrv {

// How finely a formula tells its parameter's values and its results apart. A built-in formula
// computes in single precision; a learned one is replayed on the keypad, which takes its
// parameters and shows its result with 15 significant digits.
enum class FormulaPrecision { Single, Display };

// The formula's value at a value of the parameter solved for; not finite where the formula
// cannot be computed.
using PointValue = std::function<double(double x)>;

struct SolveRoot {
  double X = 0;      // the shortest decimal number within [Lo, Hi]
  double Value = 0;  // the formula's value at X
  // Where the root lies: the last bracket, or the stretch over which the formula gives the
  // target exactly. Lo <= X <= Hi.
  double Lo = 0, Hi = 0;
  bool Touch = false;  // the formula reaches the target without crossing it
  bool operator==(const SolveRoot&) const = default;
};

// Every root of value(x) = target for x from `from` to `to` (either way round), in increasing
// order of x. The range is sampled at `steps` + 1 evenly spaced points (at least the chart's
// 1000 steps).
std::vector<SolveRoot> SolveBackwards(const PointValue& value, FormulaPrecision precision,
                                      double from, double to, double target,
                                      int steps = kChartPoints);

// The parameter values a formula takes: `x` quantised as the formula receives it (a built-in
// formula rounds nothing on the way in, but its result is single precision, so a value finer
// than a single-precision step tells nothing more; a learned formula reads 15 digits).
double FormulaQuantum(FormulaPrecision precision, double x);

// The shortest decimal number (fewest significant digits) from lo to hi; lo <= hi.
double ShortestDecimalWithin(double lo, double hi);

// The chosen formula with its bay's values, solved for parameter `slot` over from..to; a
// learned formula is read afresh, as Solve reads it, and replayed. The bay and the calculator
// are left as they were, but for a cleared calculation. Returns the roots; `precision` (when
// given) tells which precision the formula has. No listed formula or a slot outside the bay
// gives no roots.
std::vector<SolveRoot> SolveForParam(const ChosenFormula& formula, int slot, double from, double to,
                                     double target, FormulaPrecision* precision = nullptr);

}  // namespace qrv
