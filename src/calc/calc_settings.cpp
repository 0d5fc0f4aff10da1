/*
 * Translates between the calculator's state and the words kept in the settings file. Saving turns
 * each mode into a word from a fixed table; checking and applying look the word up again, so the
 * position in a table is the index the calculator uses. Applying goes through the calculator's own
 * click handlers, and only for settings that differ.
 */
#include "calc/calc_settings.h"

#include <array>
#include <string_view>

#include "calc/calculator.h"

namespace qrv {

namespace {

constexpr std::array<std::string_view, 2> kNotations = {"RPN", "ALG"};  // by AlgMode
constexpr std::array<std::string_view, 4> kBases = {"16", "10", "8", "2"};  // by NumBaseIndex
constexpr std::array<std::string_view, 3> kAngles = {"deg", "grad", "rad"};
constexpr std::array<std::string_view, 2> kSwitch = {"off", "on"};

// Returns the position of the stored word, -1 when the key is absent and -2 when its word is
// unknown: for the base, "8" gives 2 and "12" gives -2.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, const SettingValues& values,
            const char* key) {
  const auto it = values.find(key);
  if (it == values.end()) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == it->second) return static_cast<int>(i);
  return -2;
}

}  // namespace

// The enum indexes must lie within their tables, as the array access does not check them.
SettingValues CalcSettingsOf(const Calculator& calc) {
  return {
      {"calculator/notation", std::string(kNotations[calc.AlgMode == Notation::Alg ? 1 : 0])},
      {"calculator/base", std::string(kBases[static_cast<std::size_t>(calc.NumBaseIndex)])},
      {"calculator/angle", std::string(kAngles[static_cast<std::size_t>(calc.AngleUnitIndex)])},
      {"calculator/money", std::string(kSwitch[calc.CurRound ? 1 : 0])},
      {"calculator/dim", std::string(kSwitch[calc.Dimmed ? 1 : 0])},
  };
}

// An absent key passes, so a file holding only some settings is valid; other keys are not looked
// at.
bool ValidCalcSettings(const SettingValues& values) {
  return IndexOf(kNotations, values, "calculator/notation") != -2 &&
         IndexOf(kBases, values, "calculator/base") != -2 &&
         IndexOf(kAngles, values, "calculator/angle") != -2 &&
         IndexOf(kSwitch, values, "calculator/money") != -2 &&
         IndexOf(kSwitch, values, "calculator/dim") != -2;
}

// Both negative results fail the >= 0 tests, leaving that setting as it is.
void ApplyCalcSettings(Calculator& calc, const SettingValues& values) {
  if (const int n = IndexOf(kNotations, values, "calculator/notation"); n >= 0 && n != static_cast<int>(calc.AlgMode))
    calc.NotationClick(n);
  if (const int a = IndexOf(kAngles, values, "calculator/angle");
      a >= 0 && a != static_cast<int>(calc.AngleUnitIndex))
    calc.AngleUnitClick(a);
  // The handler takes no target state, so the comparison alone decides whether to call it.
  if (const int d = IndexOf(kSwitch, values, "calculator/dim"); d >= 0 && (d == 1) != calc.Dimmed)
    calc.ReadoutDoubleClick();
  // The money format before the base: it is refused outside base 10.
  if (const int m = IndexOf(kSwitch, values, "calculator/money");
      m >= 0 && (m == 1) != calc.CurRound)
    calc.CurRoundClick(m == 1);
  if (const int b = IndexOf(kBases, values, "calculator/base"); b >= 0 && b != static_cast<int>(calc.NumBaseIndex))
    calc.NumBaseClick(b);
}

}  // namespace qrv
