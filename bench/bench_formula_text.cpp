// The text form of 1,000 learned formulas of a usual size (two named rows, some twenty keys):
// writing it, reading it, and storing what was read into the learned formulas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/keys.h"
#include "formulas/formula_file.h"
#include "formulas/formula_import.h"
#include "formulas/formula_text.h"

namespace {

using namespace qrv;

// Both the writing and the reading benchmarks draw on these records, so a change here shifts their
// figures together. Every third record, starting with the first, is Rpn and the others are Alg.
std::vector<FormulaRecord> Formulas() {
  std::vector<FormulaRecord> formulas(kMaxUserFormulas);
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    FormulaRecord& f = formulas[i];
    f.Name = "Formula " + std::to_string(i + 1);
    f.NotationIndex = i % 3 ? Notation::Alg : Notation::Rpn;
    for (std::size_t r = 0; r < 2; ++r) {
      f.ParamNames[r] = "Parameter " + std::to_string(r + 1) + " of formula " + std::to_string(i);
      f.FromValues[r] = static_cast<double>(i);
      // Sevenths seldom come out whole (1 / 7 is .142857...), so the text has to carry long
      // fractions as well as the whole numbers of FromValues.
      f.ToValues[r] = static_cast<double>(i) / 7;
      f.AxisMarks[r] = static_cast<AxisMark>(r + 1);
    }
    const int keys[] = {key::kParam1, key::kMultiply, 1, key::kPoint, 5, key::kAdd};
    // The count is tested between whole passes of the six keys, so it can run past 21: from 0 it
    // goes 6, 12, 18, 24.
    while (f.StepCount < 21) {
      for (int k : keys) f.Keys[static_cast<std::size_t>(f.StepCount++)] = static_cast<short>(k);
    }
  }
  return formulas;
}

void WriteText(benchmark::State& state) {
  const std::vector<FormulaRecord> formulas = Formulas();
  for (auto _ : state) benchmark::DoNotOptimize(FormulasText(formulas));
  // One pass writes all kMaxUserFormulas records, so the rate reported is formulas per second, not
  // passes.
  state.SetItemsProcessed(state.iterations() * kMaxUserFormulas);
}
BENCHMARK(WriteText)->Unit(benchmark::kMillisecond);

void ReadText(benchmark::State& state) {
  // Built once before the loop, so the time is that of reading alone.
  const std::string text = FormulasText(Formulas());
  for (auto _ : state) benchmark::DoNotOptimize(ReadFormulaText(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadText)->Unit(benchmark::kMillisecond);

void ImportIntoEmpty(benchmark::State& state) {
  const FormulaTextRead read = ReadFormulaText(FormulasText(Formulas()));
  for (auto _ : state) {
    // Declared inside the loop so that each pass starts empty; a list kept between passes would
    // already hold the same names, and NameClash::Refuse would then decide the result.
    std::vector<FormulaRecord> learned;
    benchmark::DoNotOptimize(ImportFormulas(learned, read, NameClash::Refuse));
  }
}
BENCHMARK(ImportIntoEmpty)->Unit(benchmark::kMillisecond);

void EncodeFile(benchmark::State& state) {
  const std::vector<FormulaRecord> formulas = Formulas();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeFormulaFile(formulas));
}
BENCHMARK(EncodeFile)->Unit(benchmark::kMillisecond);

// As a save encodes the file: piece by piece into one buffer.
void EncodeFilePieces(benchmark::State& state) {
  const std::vector<FormulaRecord> formulas = Formulas();
  for (auto _ : state) {
    // A new object for each pass, since the inner loop runs the last one to its end. An empty
    // piece is the end mark, and each view is used up before Next is called again.
    FormulaFilePieces pieces(formulas);
    std::size_t bytes = 0;
    for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
      bytes += piece.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(EncodeFilePieces)->Unit(benchmark::kMillisecond);

}  // namespace
