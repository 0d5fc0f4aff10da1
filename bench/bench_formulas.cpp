// Replaying a learned formula during a range evaluation: the record is already loaded, so
// each value is a reset calculator and ten dispatched keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calc/keys.h"
#include "formulas/builtins.h"
#include "formulas/panel.h"

namespace {

using namespace qrv;

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-bench-XXXXXX").string();
    Path = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string Path;
};

// M1 X M1 + M2 X 3 - 1 = : ten keys.
void RecordTenKeys(Panel& panel) {
  panel.LearnClick();
  for (int k : {key::kParam1, key::kMultiply, key::kParam1, key::kAdd, key::kParam1 + 1,
                key::kMultiply, 3, key::kSubtract, 1, key::kEquals}) {
    panel.Calc.DispatchKey(k);
  }
  panel.CalcListText = "Ten keys";
  panel.LearnClick();
}

template <bool kWholeValue>
void ReplayDuringRange(benchmark::State& state) {
  Folder folder;
  DataFolders folders;
  folders.ProgramFolder = folder.Path;
  folders.WriteFolder = folder.Path;
  Panel panel;
  panel.Load(folders);
  RecordTenKeys(panel);
  panel.Calc.Bay.SetParam(1, "2");
  panel.Calc.Bay.MarkXAxis(0);
  panel.Calc.BeginRange(false);
  const int n = panel.CalcListIndex + 1;
  LearnedValue(panel.Library, panel.Calc, n, 0, 0);  // loads the record once, as the first point of a range does
  double x = 0;
  for (auto _ : state) {
    if constexpr (kWholeValue) {
      benchmark::DoNotOptimize(FormulaValue(panel.Library, panel.ParamValues, panel.Calc, n, x, 0));
    } else {
      benchmark::DoNotOptimize(LearnedValue(panel.Library, panel.Calc, n, x, 0));
    }
    x += 0.25;
  }
  if (panel.Calc.EntryText.empty() || panel.FormulaFileReads != 2)
    state.SkipWithError("bad replay");
  state.SetItemsProcessed(state.iterations());
}

void LearnedValueDuringRange(benchmark::State& state) {
  ReplayDuringRange<false>(state);
}
void FormulaValueOfLearnedDuringRange(benchmark::State& state) {
  ReplayDuringRange<true>(state);
}

void BuiltinFormulaValue(benchmark::State& state) {
  std::array<double, 7> p{2, 30};
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuiltinValue(8, p));
    p[1] += 0.5;
  }
}

BENCHMARK(LearnedValueDuringRange);
BENCHMARK(FormulaValueOfLearnedDuringRange);
BENCHMARK(BuiltinFormulaValue);

}  // namespace
