#include "formulas/replay.h"

#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "calc/keys.h"
#include "formulas/builtins.h"
#include "formulas/formula_file.h"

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

std::string LearnedValue(FormulaLibrary& library, Calculator& calc, int n, double x, double y) {
  const int u = n - kBuiltinCount;
  if (u < 1 || u > static_cast<int>(library.Learned.size())) return calc.EntryText;
  const FormulaRecord* f = &library.Learned[static_cast<std::size_t>(u - 1)];
  if (!calc.ReplayPrepared || calc.SolveActive) {
    f = &library.FetchLearned(u);
    calc.NotationClick(f->NotationIndex);
    calc.MarkReplayPrepared();
  }
  calc.SetRangePoint(x, y);
  return ReplayKeys(calc, *f);
}

std::string ReplayKeys(Calculator& calc, const FormulaRecord& f) {
  calc.ResetCalculator();
  for (int k = 1; k < f.StepCount; ++k) calc.DispatchKey(f.Keys[static_cast<std::size_t>(k)]);
  return calc.EntryText;
}

double FormulaValue(FormulaLibrary& library, const std::array<double, kBaySize>& values,
                    Calculator& calc, int n, double x, double y) {
  if (n <= kBuiltinCount) return BuiltinValue(n, values);
  std::string text = LearnedValue(library, calc, n, x, y);
  bool failed = calc.ErrorShown;
  double v = ReadNumber(text);
  calc.ResetCalculator();
  calc.RefreshEntry();
  if (failed) return kNaN;
  double single = ToSingle(v);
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
    LearnedValue(library, calc, n, 0, 0);  // the replay leaves its result in the entry
    failed = calc.ErrorShown;
  }
  calc.EndSolve(failed);
}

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
  calc.NotationClick(f.NotationIndex);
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
