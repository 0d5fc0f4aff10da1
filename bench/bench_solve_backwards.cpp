// Solving backwards: every root of a learned 200-key formula over the chart's 1000 steps
// (sin M1 - .5, padded with + 1 - 1 to 200 keys: four roots from 0 to 720), and of a built-in
// one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/keys.h"
#include "datawin/solve_backwards.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"

namespace {

using namespace qrv;

// Both benchmarks use this fixture, though the built-in one makes no use of the formula written
// here.
struct Fixture {
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    // The padding adds four keys at a time: 2 + 48 x 4 = 194, and the last six make exactly 200.
    // Each + 1 - 1 cancels out, so the value stays that of the sine.
    std::vector<int> keys{key::kSin, key::kParam1};
    while (keys.size() < 194) keys.insert(keys.end(), {key::kAdd, 1, key::kSubtract, 1});
    // The closing x 1 changes nothing, whether it applies to the .5 alone or to the whole result
    // so far.
    keys.insert(keys.end(), {key::kSubtract, key::kPoint, 5, key::kMultiply, 1, key::kEquals});
    FormulaRecord f;
    f.Name = "Two hundred keys";
    // 201 for 200 keys, because the keys start at Keys[1].
    f.StepCount = static_cast<std::int16_t>(keys.size() + 1);
    for (std::size_t k = 0; k < keys.size(); ++k)
      f.Keys[k + 1] = static_cast<std::int16_t>(keys[k]);
    f.ParamNames[0] = "Angle";
    std::ofstream(folder + "/" + kFormulaFileName, std::ios::binary) << EncodeFormulaFile({f});
    DataFolders d;
    d.ProgramFolder = d.WriteFolder = folder;
    panel.Load(d);
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  Panel panel;
};

// Serves both benchmarks, since sin - .5 = 0 and sin = .5 have the same roots: 30 and 150, then
// the same plus 360. They must come in rising order; the size is tested first, so no missing root
// is read.
void Check(benchmark::State& state, const std::vector<SolveRoot>& roots) {
  const double want[] = {30, 150, 390, 510};
  bool right = roots.size() == 4;
  for (std::size_t i = 0; right && i < 4; ++i) right = std::abs(roots[i].X - want[i]) < 1e-5;
  if (!right) state.SkipWithError("the roots are not the formula's");
}

void BM_SolveLearned200Keys(benchmark::State& state) {
  Fixture f;
  f.panel.CalcListIndex = kBuiltinCount;
  f.panel.CalcListClick();
  // Makes sure the formula came through the file whole before anything is timed. The test for an
  // empty list has to come first, as the second one reads Learned[0].
  if (f.panel.Learned.empty() || f.panel.Learned[0].StepCount != 201) {
    state.SkipWithError("the formula does not hold 200 keys");
    return;
  }
  // Kept outside the loop so that Check can look at the roots of the last pass.
  std::vector<SolveRoot> roots;
  for (auto _ : state) {
    roots = SolveForParam(f.panel.Chosen(), 0, 0, 720, 0);
    benchmark::DoNotOptimize(roots.data());
  }
  Check(state, roots);
}
BENCHMARK(BM_SolveLearned200Keys)->Unit(benchmark::kMillisecond);

void BM_SolveBuiltin(benchmark::State& state) {
  Fixture f;
  f.panel.CalcListIndex = 7;  // Simple Sine Wave
  f.panel.CalcListClick();
  // With row 0 at 1 the formula is the plain sine of row 1, which is the row solved for, with .5
  // as the value to reach.
  f.panel.Calc.Bay.SetParam(0, "1");
  std::vector<SolveRoot> roots;
  for (auto _ : state) {
    roots = SolveForParam(f.panel.Chosen(), 1, 0, 720, 0.5);
    benchmark::DoNotOptimize(roots.data());
  }
  Check(state, roots);
}
BENCHMARK(BM_SolveBuiltin)->Unit(benchmark::kMillisecond);

}  // namespace
