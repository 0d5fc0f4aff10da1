// The twelve formulas built into the program: their list texts, parameter names and values.
#pragma once

#include <array>
#include <string>

#include "formulas/formula_record.h"

namespace qrv {

constexpr double kGravConst = 6.6732E-11;
constexpr double kStdGravity = 9.80665;

// The list text of built-in formula n (1..12); "" outside.
const std::string& BuiltinListText(int n);

// The parameter names of the built-in formula at list index `index` (0..11), slots 0..6;
// slots behind the formula's last parameter are empty.
const std::array<std::string, kBaySize>& BuiltinParamNames(int index);

// Built-in formula n (1..12) for the parameter values, computed in double precision and
// rounded to single precision. An arithmetic error (a zero denominator, the root of a
// negative number, an invalid power) gives a value that is not finite; so does n outside
// 1..12.
double BuiltinValue(int n, const std::array<double, kBaySize>& paramValues);

}  // namespace qrv
