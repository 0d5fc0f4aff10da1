// The range evaluation without window painting: the table of a learned 10-key formula (264
// replays and the grid fill) and the chart of a built-in formula (1000 values and the drawing
// calls), on a canvas that only measures text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calc/keys.h"
#include "datawin/range_eval.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"

namespace {

using namespace qrv;

// Takes every drawing call and keeps only the current position, as a picture box would.
class CountingCanvas : public Canvas {
 public:
  // Counts pixels, lines, boxes and prints, but not circles or arcs. Clear does not set it back,
  // so it grows over all passes of a benchmark.
  long Calls = 0;
  void SetScale(double, double, double, double) override {}
  void ResetScale() override {}
  double ScaleLeft() const override { return 0; }
  double ScaleTop() const override { return 0; }
  double ScaleWidth() const override { return 7188; }
  double ScaleHeight() const override { return 5352; }
  void Clear() override { CurrentX = CurrentY = 0; }
  void SetBackColor(Color) override {}
  void SetForeColor(Color c) override { fore_ = c; }
  Color ForeColor() const override { return fore_; }
  void SetPenWidth(int) override {}
  void SetDrawMode(DrawMode) override {}
  void SetFont(const FontSettings& f) override { font_ = f; }
  FontSettings Font() const override { return font_; }
  void Pixel(double, double, Color) override { ++Calls; }
  // Leaves the current position at the end of the line, where a following Print would start.
  void Line(double, double, double x2, double y2, Color) override {
    ++Calls;
    CurrentX = x2;
    CurrentY = y2;
  }
  void Box(double, double, double, double, Color, bool) override { ++Calls; }
  void Circle(double, double, double, Color) override {}
  void Arc(double, double, double, double, double, Color) override {}
  // With a newline the position goes back to the left edge and down one text height; without one
  // it moves right by the width of the text.
  void Print(const std::string& s, bool newline) override {
    ++Calls;
    if (newline) {
      CurrentX = 0;
      CurrentY += TextHeight(s);
    } else {
      CurrentX += TextWidth(s);
    }
  }
  // Sizes follow the font set last, so layout that depends on measured text still has something to
  // work with: ten characters at size 8 are 10 x 8 x 9 = 720 wide and 8 x 23 = 184 high.
  double TextWidth(const std::string& s) override { return double(s.size()) * font_.size * 9; }
  double TextHeight(const std::string&) override { return font_.size * 23; }

 private:
  Color fore_ = 0;
  FontSettings font_;
};

// Puts the formula into a real file in a folder of its own and lets the panel load it from there,
// so the benchmarks run on a record that has been through encoding and loading.
struct Fixture {
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the writable buffer of a
    // string, not a literal.
    folder = mkdtemp(pattern.data());
    // M1 x M2 + 3.5 - M1 = : ten keys.
    FormulaRecord f;
    f.Name = "Ten keys";
    const int keys[] = {
        key::kParam1,   key::kMultiply, key::kParam1 + 1, key::kAdd, 3, key::kPoint, 5,
        key::kSubtract, key::kParam1,   key::kEquals};
    // One more than the ten keys: they are stored from Keys[1] to Keys[10], and slot 0 is not
    // filled.
    f.StepCount = 11;
    for (int k = 0; k < 10; ++k) f.Keys[static_cast<std::size_t>(k + 1)] = std::int16_t(keys[k]);
    f.ParamNames[0] = "First";
    f.ParamNames[1] = "Second";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before panel.Load reads it.
    std::ofstream(folder + "/" + kFormulaFileName, std::ios::binary) << EncodeFormulaFile({f});
    DataFolders d;
    d.ProgramFolder = d.WriteFolder = folder;
    panel.Load(d);
  }
  ~Fixture() {
    std::error_code ec;
    // The error_code form reports a failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(folder, ec);
  }
  // Sets both ends of row i, then presses its axis selector. The table presses left for row 0 and
  // right for row 1; the chart has a single range and presses left.
  void Range(int i, const char* from, const char* to, int button) {
    panel.Calc.Bay.SetParam(i, from);
    panel.Calc.Bay.SetParamTo(i, to);
    panel.AxisSelectMouseDown(i, button);
  }
  std::string folder;
  Panel panel;
};

void BM_ShowTableLearned(benchmark::State& state) {
  Fixture f;
  // The list counts from 0 with the built-in formulas first, so kBuiltinCount is the first learned
  // one. CalcListClick has to follow, as it acts on the index set here.
  f.panel.CalcListIndex = kBuiltinCount;
  f.panel.CalcListClick();
  f.Range(0, "1", "13", kLeftButton);
  f.Range(1, "-2", "9", kRightButton);
  TableData table;
  CountingCanvas title, xName, yName;
  table.TableTitle = &title;
  table.XAxisName = &xName;
  table.YAxisName = &yName;
  for (auto _ : state) {
    ShowTable(f.panel.Chosen(), table);
    benchmark::DoNotOptimize(table.Cell(22, 12));
  }
  // 1 x -2 + 3.5 - 1
  if (table.Cell(1, 1) != ".5")
    state.SkipWithError(("the table is not the formula's: " + table.Cell(1, 1)).c_str());
}
BENCHMARK(BM_ShowTableLearned)->Unit(benchmark::kMillisecond);

void BM_ShowChartBuiltin(benchmark::State& state) {
  Fixture f;
  f.panel.CalcListIndex = 7;  // Simple Sine Wave
  f.panel.CalcListClick();
  f.panel.Calc.Bay.SetParam(0, "1");
  f.Range(1, "0", "360", kLeftButton);
  CountingCanvas area;
  ChartLayout layout;
  for (auto _ : state) {
    ShowChart(f.panel.Chosen(), area, layout);
    benchmark::DoNotOptimize(area.Calls);
  }
  // Looks at the layout the last pass left. A failed check turns the result into an error, so a
  // time for an empty chart is not taken for a good one.
  if (!layout.Drawn || layout.Hi != 1) state.SkipWithError("the chart was not drawn");
}
BENCHMARK(BM_ShowChartBuiltin)->Unit(benchmark::kMillisecond);

}  // namespace
