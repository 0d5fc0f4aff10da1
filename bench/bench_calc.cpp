// Speed of the key path: single keys, a short calculation replayed from a reset calculator
// (what a learned formula costs per cell of a range), and one line of the keys command.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/numeric.h"
#include "calc/calculator.h"
#include "calc/key_tokens.h"
#include "calc/keys.h"
#include "calc/number_text.h"

namespace {

using qrv::Calculator;

// 12.5 + 34 X 2 = : ten keys.
const std::vector<int> kCalculation = {1, 2, 16, 5, 18, 3, 4, 20, 2, 17};

double Replay(Calculator& calc) {
  calc.ResetCalculator();
  for (int k : kCalculation) calc.DispatchKey(k);
  return calc.XValue;
}

void BM_DigitKey(benchmark::State& state) {
  Calculator calc;
  calc.Start();
  int n = 0;
  for (auto _ : state) {
    calc.DispatchKey(1 + n % 9);
    if (++n == 15) {  // a new entry before the twenty-character limit
      n = 0;
      calc.StartNewNumber();
      calc.SetTape("");
    }
    benchmark::DoNotOptimize(calc.EntryText.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DigitKey);

void BM_OperatorKey(benchmark::State& state) {
  Calculator calc;
  calc.Start();
  calc.DispatchKey(1);
  calc.DispatchKey(qrv::key::kMultiply);  // 1 X 1 X 1 ...: each press completes the last
  int n = 0;
  for (auto _ : state) {
    calc.DispatchKey(qrv::key::kMultiply);
    if (++n == 500) {
      n = 0;
      calc.SetTape("");
    }
    benchmark::DoNotOptimize(&calc);  // not the double itself: its "+m,r" form clobbers it
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OperatorKey);

void BM_FunctionKey(benchmark::State& state) {
  Calculator calc;
  calc.Start();
  calc.DispatchKey(2);
  int n = 0;
  for (auto _ : state) {
    calc.DispatchKey(qrv::key::kSquareRoot);  // converges to 1
    if (++n == 500) {
      n = 0;
      calc.SetTape("");
    }
    benchmark::DoNotOptimize(&calc);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FunctionKey);

// The replay of a learned formula: ResetCalculator, then the recorded keys.
void BM_Replay10Keys(benchmark::State& state) {
  Calculator calc;
  calc.Start();
  if (Replay(calc) != 93) state.SkipWithError("wrong result");
  for (auto _ : state) {
    calc.ResetCalculator();
    calc.SetTape("");
    for (int k : kCalculation) calc.DispatchKey(k);
    benchmark::DoNotOptimize(&calc);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Replay10Keys);

// As a range evaluation replays it: quiet, without tape or drawing.
void BM_Replay10KeysQuiet(benchmark::State& state) {
  Calculator calc;
  calc.Start();
  calc.BeginRange(false);  // quiet, as a range replays it
  if (Replay(calc) != 93) state.SkipWithError("wrong result");
  for (auto _ : state) {
    calc.ResetCalculator();
    for (int k : kCalculation) calc.DispatchKey(k);
    benchmark::DoNotOptimize(&calc);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Replay10KeysQuiet);

// One line of `keys -`: a fresh calculator (copied from a started one), the tokens read and
// pressed.
void BM_KeysLine(benchmark::State& state) {
  Calculator pristine;
  pristine.Start();
  Calculator calc = pristine;
  constexpr std::string_view line = "12.5 + 34 x 2 =";
  (void)qrv::PressLine(calc, line);
  if (calc.LastReadoutText != "93") state.SkipWithError("wrong result");
  for (auto _ : state) {
    calc = pristine;
    benchmark::DoNotOptimize(qrv::PressLine(calc, line));
    benchmark::DoNotOptimize(calc.LastReadoutText.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeysLine);

void BM_GeneralFormat(benchmark::State& state) {
  char buf[qrv::kNumberTextMax];
  double x = 1.0 / 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qrv::GeneralFormatTo(buf, x, false));
    x += 1e-9;
  }
}
BENCHMARK(BM_GeneralFormat);

void BM_ReadNumber(benchmark::State& state) {
  const std::string text = ".333333333333333";
  for (auto _ : state) benchmark::DoNotOptimize(qrv::ReadNumber(text));
}
BENCHMARK(BM_ReadNumber);

void BM_ToBaseString(benchmark::State& state) {
  const std::string text = " 123456.625";
  for (auto _ : state) benchmark::DoNotOptimize(qrv::ToBaseString(text, 16));
}
BENCHMARK(BM_ToBaseString);

}  // namespace
