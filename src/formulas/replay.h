// A formula's value at a point, without the window's logic: a built-in formula computed from the
// bay's values, a learned one replayed key by key on a calculator. And what choosing a formula
// or marking an axis does to the bay, for everything that evaluates one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "formulas/library.h"

namespace qrv {

// A formula chosen to be evaluated: list index `Index` (-1 for none) of `Library`, titled
// `Title`; `Calc`'s bay holds its values and ranges, and a learned formula is replayed on it.
struct ChosenFormula {
  FormulaLibrary& Library;
  Calculator& Calc;
  int Index = -1;
  std::string Title;
  // The list holds the formula at Index.
  bool Listed() const {
    return Index >= 0 && Index < kBuiltinCount + static_cast<int>(Library.Learned.size());
  }
};

// Mouse buttons as the axis buttons receive them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The bay's values as a built-in formula reads them.
std::array<double, kBaySize> BayValues(const Calculator& calc);

// Replays a learned formula's keys on a cleared calculator, exactly as if the user pressed them,
// and returns the entry text.
std::string ReplayKeys(Calculator& calc, const FormulaRecord& f);

// Replays learned formula n (list index + 1) on `calc` with the x and y values of a range point
// and returns the entry text. During a range (calc.ReplayPrepared) the record is read only once.
std::string LearnedValue(FormulaLibrary& library, Calculator& calc, int n, double x, double y);

// The value of formula n at a point: a built-in formula reads `values`, a learned one is
// replayed on `calc`. Single precision; not finite (NaN) when the calculation fails.
double FormulaValue(FormulaLibrary& library, const std::array<double, kBaySize>& values,
                    Calculator& calc, int n, double x, double y);

// Solve: the value of formula list `index` for the bay's values (kept in `values`, as a
// built-in formula reads them) shown in the display, or Error.
void SolveFormula(FormulaLibrary& library, Calculator& calc, int index,
                  std::array<double, kBaySize>& values);

// The text of list entry `index` as the files give it: a built-in formula's, or a learned
// one's name.
std::string ListText(const FormulaLibrary& library, int index);

// The bay as choosing the formula at list `index` leaves it: a built-in one names its
// parameters and clears the values; a learned one (read afresh) sets the entry mode, the tape
// and every row as it was saved. False, with nothing changed, when the list has no such
// learned formula.
bool ChooseFormula(FormulaLibrary& library, int index, Calculator& calc);

// What learning says: the list is full; a recording holds no more keys; a formula that cannot
// be deleted; the question before a deletion.
std::string ListFullMessage();
std::string KeyLimitMessage();
inline constexpr const char* kInternalFormula =
    "This particular formula is internal to the program\r\nand cannot be deleted.";
inline constexpr const char* kConfirmDelete = "Are you sure you wish to delete this formula?";

// Records `key` at position `count` of `keys` (position 0 unused) and counts it; false, with
// nothing recorded, once the formula holds all the keys it can.
bool RecordKeyInto(std::vector<int>& keys, int& count, int key);

// What is wrong with the names a Save would store (the formula's and the bay's), "" when the
// file can hold them.
std::string UnstorableNames(const std::string& name, const ParameterBay& bay);

// The record a Save makes: the name, the entry mode and every row of the bay, and the recorded
// keys (`count` - 1 of them, from position 1 of `keys`).
FormulaRecord RecordOf(const std::string& name, const Calculator& calc, const std::vector<int>& keys,
                       int count);

// A click on row i's axis button with `button`: the display goes into an empty range end, and
// the left button marks the row x, the right one y.
void MarkAxis(Calculator& calc, int i, int button);

}  // namespace qrv
