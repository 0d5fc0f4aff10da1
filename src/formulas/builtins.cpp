/*
 * Keeps the twelve built-in formulas as a static table of texts beside a switch that computes
 * them. Table entry k, from 0, and case k + 1 stand for the same formula, so one that is added or
 * moved has to change in both places. Names of parameters are looked up by list index, list texts
 * and values by number. Failures in the arithmetic travel as NaN or infinity to the end of
 * BuiltinValue, which turns them into one kind of result.
 */
#include "formulas/builtins.h"

#include <cmath>
#include <limits>

#include "base/numeric.h"

namespace qrv {

namespace {

constexpr double kPi = 3.1415927;

struct Builtin {
  std::string ListText;
  std::array<std::string, kBaySize> ParamNames;
};

const std::array<Builtin, kBuiltinCount>& Table() {
  // Built on the first call and kept until the program ends, so the references handed out below
  // stay valid. Slots without a given name hold empty strings.
  static const std::array<Builtin, kBuiltinCount> table = {{
      {"Surface Area of RC Cylinder", {"Radius of right circular cylinder", "Height of cylinder"}},
      {"Volume of RC Cylinder", {"Radius of right circular cylinder", "Height of cylinder"}},
      {"Zone Area of Sphere", {"Radius of sphere", "Height of zone"}},
      {"Force of Earth/Body Attraction",
       {"Mass of Earth", "Mass of body in Earth's grav. field", "Radius of Earth",
        "Distance of body above Earth's surface"}},
      {"Doppler Shift Transmitted Freq.",
       {"Observer velocity", "Source velocity", "Observed frequency", "Velocity of wave"}},
      {"Escape Vel. of Body From Earth", {"Gravitating mass", "Radius of Earth"}},
      {"Strength of Grav. Force",
       {"Mass of gravitating object", "Mass of orbiting body", "Radius of Earth"}},
      {"Simple Sine Wave", {"Coefficient", "Angle"}},
      {"Parabolic Function", {"Coefficient", "Variable", "Exponent"}},
      {"Length of Median of Triangle",
       {"Length of side 1", "Length of side 2", "Length of side 3"}},
      {"Period of a Compound Pendulum",
       {"Radius of gyration about pivot", "Distance from pivot to ctr. gravity"}},
      {"Period of Circular Earth Orbit", {"Radius of orbit", "Mass of object being orbited"}},
  }};
  return table;
}

double Square(double x) {
  return x * x;
}

// A zero divisor is an error of the calculation, whatever the dividend.
double Divide(double a, double b) {
  // NaN rather than infinity: an infinity used as a divisor later would give 0 and hide the error.
  return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}

}  // namespace

const std::string& BuiltinListText(int n) {
  static const std::string none;
  if (n < 1 || n > kBuiltinCount) return none;
  return Table()[static_cast<std::size_t>(n - 1)].ListText;
}

const std::array<std::string, kBaySize>& BuiltinParamNames(int index) {
  static const std::array<std::string, kBaySize> none{};
  if (index < 0 || index >= kBuiltinCount) return none;
  return Table()[static_cast<std::size_t>(index)].ParamNames;
}

double BuiltinValue(int n, const std::array<double, kBaySize>& p) {
  const double p1 = p[0], p2 = p[1], p3 = p[2], p4 = p[3];
  double v = std::numeric_limits<double>::quiet_NaN();
  switch (n) {
    case 1:
    case 3:
      v = ((2 * kPi) * p1) * p2;
      break;
    case 2:
      v = (kPi * Square(p1)) * p2;
      break;
    case 4:
      v = kGravConst * Divide(p1 * p2, Square(p3 + p4));
      break;
    case 5:
      v = Divide(p4 + p1, p4 - p2) * p3;
      break;
    case 6:
      v = std::sqrt(Divide((2 * kGravConst) * p1, p2));
      break;
    case 7:
      v = Divide((kGravConst * p1) * p2, Square(p3));
      break;
    case 8:
      // Always degrees, whatever unit the calculator is set to.
      v = p1 * std::sin(p2 * (kPi / 180));
      break;
    case 9:
      v = p1 * std::pow(p2, p3);
      break;
    case 10:
      // p1 is the side the median meets: sides 6, 5, 5 give sqrt(2 * 50 - 36) / 2 = 4. A negative
      // argument makes the root NaN.
      v = std::sqrt((2 * (Square(p2) + Square(p3))) - Square(p1)) / 2;
      break;
    case 11:
      v = Divide((2 * kPi) * p1, std::sqrt(Divide(kStdGravity, p2)));
      break;
    case 12:
      v = Divide((4 * Square(kPi)) * (p1 * p1 * p1), kGravConst * p2);
      break;
    default:
      break;
  }
  if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
  // A finite double can still be too large for single precision, 1E39 for instance, so the rounded
  // value is tested again.
  double single = ToSingle(v);
  return std::isfinite(single) ? single : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace qrv
