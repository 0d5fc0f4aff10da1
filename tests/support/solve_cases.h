// Known answers for solving a formula backwards, shared by the engine's tests and the command
// line's: the formula, the bay's other values, the parameter solved for with its range, the
// target, and the formula's own roots (computed here from its definition, with the program's
// Pi) with how close a root must come.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qrv::test {

// Learned formulas the cases use, recorded from key tokens as `quorvance learn` takes them;
// they become list numbers 13 and 14 in this order.
struct LearnedTokens {
  const char* Name;
  bool Rpn;
  const char* Tokens;
};
inline const std::vector<LearnedTokens> kSolveLearned = {
    {"Tangent", false, "tan m1 ="},
    {"Square less M2", true, "m1 enter m1 x m2 -"},
};

struct SolveCase {
  const char* What;
  const char* Formula;  // a list number or a name, as the command line takes it
  std::vector<std::pair<int, const char*>> Params;  // parameter number 1..7 = value
  int For;                                          // parameter number 1..7
  double From, To, Target;
  std::vector<double> Roots;  // ascending
  std::vector<bool> Touches;  // per root: the formula touches the target there
  double Tolerance;           // how far a root may lie from the true one
};

inline std::vector<SolveCase> SolveCases() {
  const double pi = 3.1415927;  // the program's Pi: the formulas' own roots carry its error
  const double deg = 180 / pi;  // an angle in radians as the formulas' degrees
  const double kPi = std::acos(-1.0);
  const double single = 0x1p-21;  // four single-precision steps, relative
  const double display = 1e-13;   // a few of the display's 15 digits, relative
  const double r = std::sqrt(500 / (pi * 10));
  const double sines[] = {kPi / 6 * deg, 5 * kPi / 6 * deg, 13 * kPi / 6 * deg, 17 * kPi / 6 * deg};
  return {
      {"cylinder radius for a volume",
       "Volume of RC Cylinder",
       {{2, "10"}},
       1,
       0,
       10,
       500,
       {r},
       {false},
       single * r},
      {"sine over two periods",
       "Simple Sine Wave",
       {{1, "1"}},
       2,
       0,
       720,
       0.5,
       {sines[0], sines[1], sines[2], sines[3]},
       {false, false, false, false},
       single * 510},
      {"sine over two periods high to low",
       "8",
       {{1, "1"}},
       2,
       720,
       0,
       0.5,
       {sines[0], sines[1], sines[2], sines[3]},
       {false, false, false, false},
       single * 510},
      {"sine touching its crest",
       "8",
       {{1, "1"}},
       2,
       0,
       700,
       1,
       {kPi / 2 * deg, 5 * kPi / 2 * deg},
       {true, true},
       0.05},
      {"parabola touching zero",
       "Parabolic Function",
       {{1, "1"}, {3, "2"}},
       2,
       -1.3,
       2,
       0,
       {0},
       {true},
       1e-3},
      {"no root in the range", "8", {{1, "1"}}, 2, 0, 720, 2, {}, {}, 0},
      {"a pole is not a root",
       "Doppler Shift Transmitted Freq.",
       {{1, "0"}, {3, "1"}, {4, "10.1"}},
       2,
       0,
       30,
       -1,
       {20.2},
       {false},
       single * 20},
      {"tangent across its pole",
       "Tangent",
       {},
       1,
       0,
       180,
       1,
       {kPi / 4 * deg},
       {false},
       display * 45},
      {"learned in RPN",
       "14",
       {{2, "2"}},
       1,
       -3,
       3,
       0,
       {-std::sqrt(2.0), std::sqrt(2.0)},
       {false, false},
       display},
      {"learned in RPN high to low",
       "14",
       {{2, "2"}},
       1,
       3,
       -3,
       0,
       {-std::sqrt(2.0), std::sqrt(2.0)},
       {false, false},
       display},
  };
}

}  // namespace qrv::test
