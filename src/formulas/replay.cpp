/*
 * Gives the value of a formula chosen by its place in the list, where built-in formulas come first
 * and learned ones follow. A built-in one is computed from the bay's values; a learned one is
 * replayed as key presses on the shared calculator, so its result and failure are read from the
 * entry and the error flag. FormulaValue resets the calculator after a replay, while SolveFormula
 * leaves the result standing. ChooseFormula loads a record into the bay, and RecordOf builds one
 * from it.
 */
#include "formulas/replay.h"

#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "calc/keys.h"
#include "formulas/builtins.h"
#include "formulas/formula_file.h"
#include "formulas/formula_text.h"

namespace qrv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::array<double, kBaySize> BayValues(const Calculator& calc) {
  std::array<double, kBaySize> values{};
  for (int i = 0; i < kBaySize; ++i) {
    values[static_cast<std::size_t>(i)] = ReadNumber(calc.Bay.Param(i));
  }
  return values;
}

// u counts learned formulas from 1. A number outside the list replays nothing and returns the
// entry text as it stands.
std::string LearnedValue(FormulaLibrary& library, Calculator& calc, int n, double x, double y) {
  const int u = n - kBuiltinCount;
  if (u < 1 || u > static_cast<int>(library.Learned.size())) return calc.EntryText;
  const FormulaRecord* f = &library.Learned[static_cast<std::size_t>(u - 1)];
  // Outside a prepared range, and during a solve, the record is fetched again and its notation set
  // before the keys run; later points of a range reuse the record held in Learned.
  if (!calc.ReplayPrepared || calc.SolveActive) {
    f = &library.FetchLearned(u);
    calc.NotationClick(static_cast<int>(f->NotationIndex));
    calc.MarkReplayPrepared();
  }
  calc.SetRangePoint(x, y);
  return ReplayKeys(calc, *f);
}

// Keys start at position 1, so StepCount is one more than their number: a StepCount of 4
// dispatches keys 1, 2 and 3, and 0 or 1 dispatches none.
std::string ReplayKeys(Calculator& calc, const FormulaRecord& f) {
  calc.ResetCalculator();
  for (int k = 1; k < f.StepCount; ++k) calc.DispatchKey(f.Keys[static_cast<std::size_t>(k)]);
  return calc.EntryText;
}

double FormulaValue(FormulaLibrary& library, const std::array<double, kBaySize>& values,
                    Calculator& calc, int n, double x, double y) {
  if (n <= kBuiltinCount) return BuiltinValue(n, values);
  std::string text = LearnedValue(library, calc, n, x, y);
  // The text and the flag are taken before the reset, because they describe the replay that has
  // just run.
  bool failed = calc.ErrorShown;
  double v = ReadNumber(text);
  calc.ResetCalculator();
  calc.RefreshEntry();
  if (failed) return kNaN;
  double single = ToSingle(v);
  // A value that is not finite in single precision counts as a failure too, so callers need one
  // test, isfinite.
  return std::isfinite(single) ? single : kNaN;
}

void SolveFormula(FormulaLibrary& library, Calculator& calc, int index,
                  std::array<double, kBaySize>& values) {
  calc.BeginSolve();
  bool failed = false;
  const int n = index + 1;
  if (n <= kBuiltinCount) {
    values = BayValues(calc);
    const double v = FormulaValue(library, values, calc, n, 0, 0);
    if (std::isfinite(v)) {
      calc.ShowSolution(SingleText(v));
    } else {
      failed = true;
    }
  } else {
    // FormulaValue is not used here because it would reset the calculator after the replay.
    LearnedValue(library, calc, n, 0, 0);  // the replay leaves its result in the entry
    failed = calc.ErrorShown;
  }
  calc.EndSolve(failed);
}

// The index must be a listed one, since Learned is read without a range check.
std::string ListText(const FormulaLibrary& library, int index) {
  if (index < kBuiltinCount) return BuiltinListText(index + 1);
  return library.Learned[static_cast<std::size_t>(index - kBuiltinCount)].Name;
}

bool ChooseFormula(FormulaLibrary& library, int index, Calculator& calc) {
  if (index < kBuiltinCount) {
    const auto& names = BuiltinParamNames(index);
    calc.Bay.ClearValues();
    for (int i = 0; i < kBaySize; ++i) {
      calc.Bay.SetParamText(i, names[static_cast<std::size_t>(i)] + "   ");
    }
    return true;
  }
  const int u = index - kBuiltinCount + 1;
  if (u > static_cast<int>(library.Learned.size())) return false;
  const FormulaRecord& f = library.FetchLearned(u);
  calc.NotationClick(static_cast<int>(f.NotationIndex));
  std::string tape;
  for (int k = 1; k < f.StepCount; ++k) {
    tape += ' ';
    tape += KeyTag(f.Keys[static_cast<std::size_t>(k)]);
  }
  calc.SetTape(std::move(tape));
  for (int i = 0; i < kBaySize; ++i) {
    const auto at = static_cast<std::size_t>(i);
    calc.Bay.SetParamText(i, FitField(f.ParamNames[at]));  // the name box shows the field
    calc.Bay.SetParam(i, DecimalText(f.FromValues[at]));
    calc.Bay.SetParamTo(i, DecimalText(f.ToValues[at]));
    calc.Bay.ShowAxisMark(i, f.AxisMarks[at]);
  }
  return true;
}

std::string ListFullMessage() {
  return "The formula list holds at most " + std::to_string(kMaxUserFormulas) +
         " learned formulas.";
}

std::string KeyLimitMessage() {
  return "A formula holds at most " + std::to_string(kMaxRecordedKeys) +
         " keys.\r\nThe keys after the " + std::to_string(kMaxRecordedKeys) +
         "th are not recorded.";
}

// count is the next free position and starts at 1: the first key makes an empty vector two long,
// lands at position 1 and leaves count at 2. The key at position kMaxRecordedKeys is still taken,
// the next one refused.
bool RecordKeyInto(std::vector<int>& keys, int& count, int key) {
  if (count > kMaxRecordedKeys) return false;
  if (static_cast<int>(keys.size()) <= count) keys.resize(static_cast<std::size_t>(count) + 1, 0);
  keys[static_cast<std::size_t>(count)] = key;
  ++count;
  return true;
}

std::string UnstorableNames(const std::string& name, const ParameterBay& bay) {
  // The blanks at the end are the field's padding.
  if (const std::string problem = NameProblem(TrimRightView(name)); !problem.empty())
    return "The formula's name " + problem;
  for (int i = 0; i < kBaySize; ++i) {
    const std::string problem = NameProblem(TrimRightView(bay.ParamText(i)));
    if (!problem.empty()) return "The name of parameter " + std::to_string(i + 1) + " " + problem;
  }
  return "";
}

FormulaRecord RecordOf(const std::string& name, const Calculator& calc,
                       const std::vector<int>& keys, int count) {
  FormulaRecord f;
  f.Name = FieldText(name);
  f.StepCount = static_cast<std::int16_t>(count);
  f.NotationIndex = calc.AlgMode;
  // A bay value beyond the range of numbers is stored as 0: the file could not hold it, and a
  // record with it would be refused at the next start.
  auto storable = [](const std::string& text) {
    const double v = ReadNumber(text);
    return IsFinite(v) ? v : 0.0;
  };
  for (int i = 0; i < kBaySize; ++i) {
    const auto at = static_cast<std::size_t>(i);
    f.FromValues[at] = storable(calc.Bay.Param(i));
    f.ParamNames[at] = FieldText(calc.Bay.ParamText(i));
    f.AxisMarks[at] = AxisMarkOf(calc.Bay.AxisCaption(i));
    f.ToValues[at] = storable(calc.Bay.ParamTo(i));
  }
  // keys must reach position count - 1; the second bound keeps the copy within the record's fixed
  // slots.
  for (int i = 1; i < count && i < kKeySlots; ++i) {
    f.Keys[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(keys[static_cast<std::size_t>(i)]);
  }
  return f;
}

// Another button still fills the range end and starts a new number, but marks no axis.
void MarkAxis(Calculator& calc, int i, int button) {
  if (i < 0 || i >= kBaySize) return;
  calc.Bay.FillRangeEndIfEmpty(i, calc.EntryText);
  calc.StartNewNumber();
  if (button == kLeftButton) {
    calc.Bay.MarkXAxis(i);
  } else if (button == kRightButton) {
    calc.Bay.MarkYAxis(i);
  }
}

}  // namespace qrv
