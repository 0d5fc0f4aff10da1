// The chart and the table of a formula over a range, drawn on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "datawin/range_eval.h"
#include "datawin/table_file.h"
#include "panel_fixture.h"
#include "support/decimal_comma_locale.h"
#include "support/recording_canvas.h"

namespace qrv {
namespace {

using test::Drawn;
using test::PanelFixture;
using test::RecordingCanvas;
using namespace key;

constexpr int kSineWave = 7;   // "Simple Sine Wave": Coefficient * sin(Angle degrees)
constexpr int kParabolic = 8;  // "Parabolic Function": Coefficient * Variable ^ Exponent

std::vector<Drawn> PixelsOf(const RecordingCanvas& c, Color color) {
  std::vector<Drawn> out;
  for (const Drawn& d : c.Of(Drawn::Pixel))
    if (d.Ink == color) out.push_back(d);
  return out;
}

// The texts printed at the labels' font size, in order.
std::vector<std::string> Labels(const RecordingCanvas& c) {
  std::vector<std::string> out;
  for (const Drawn& d : c.Of(Drawn::Text))
    if (d.FontSize == 8.25 && !d.Printed.empty()) out.push_back(d.Printed);
  return out;
}

TEST(ChartLabel, UsesTheTwoPatterns) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {1, "1."},      {0.5, "0.5"},  {0, "0."},   {-1, "-1."},         {0.1234567, "0.123457"},
      {-2.5, "-2.5"}, {1.005, "1."}, {60, "60."}, {123.456, "123.46"}, {2.5, "2.5"},
      {1e-7, "0."},   {-1e-9, "0."}};
  for (const Case& c : cases) EXPECT_EQ(ChartLabel(c.v), c.text) << c.v;
}

TEST(ShowChart, SineWaveOverAFullTurnFillsTheFrameTopToBottom) {
  PanelFixture f;
  f.Select(kSineWave);
  f.panel.Calc.Bay.SetParam(0, "1");
  f.Range(1, "0", "360", kLeftButton);
  RecordingCanvas area;
  ChartLayout layout;
  f.Chart(area, layout);

  ASSERT_TRUE(layout.Drawn);
  EXPECT_EQ(layout.Hi, 1);
  EXPECT_EQ(layout.Lo, -1);
  const auto curve = PixelsOf(area, kPaletteLightGreen);
  ASSERT_EQ(curve.size(), 1000u);
  auto [low, high] = std::minmax_element(
      curve.begin(), curve.end(), [](const Drawn& a, const Drawn& b) { return a.Y1 < b.Y1; });
  EXPECT_NEAR(low->Y1, layout.Top, 1e-6);      // the crest at 90 degrees
  EXPECT_NEAR(high->Y1, layout.Bottom, 1e-6);  // the trough at 270 degrees
  EXPECT_NEAR(low->X1, layout.Left + (layout.Right - layout.Left) * 0.25, 1e-6);
  EXPECT_NEAR(curve.front().Y1, (layout.Top + layout.Bottom) / 2, 1e-3);
  EXPECT_EQ(curve.front().X1, layout.Left);

  // Title first, yellow, centred at the largest size that fits.
  const auto texts = area.Of(Drawn::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].Printed, "Simple Sine Wave");
  EXPECT_EQ(texts[0].FontSize, 16);
  EXPECT_EQ(texts[0].Ink, kChartTitleColor);
  EXPECT_DOUBLE_EQ(texts[0].X1, 7188 / 2.0 - 16 * 160 / 2.0);

  // Eleven value labels from hi down to lo, seven along x from 0 to 360, then the axis name.
  const std::vector<std::string> expected = {"1.",   "0.8",  "0.6",  "0.4",  "0.2",  "0.",  "-0.2",
                                             "-0.4", "-0.6", "-0.8", "-1.",  "0.",   "60.", "120.",
                                             "180.", "240.", "300.", "360.", "Angle"};
  EXPECT_EQ(Labels(area), expected);

  // The frame: black face, dark grey outline; 9 x 5 grid dots inside; the ticks.
  const auto filled = area.Of(Drawn::FilledBox);
  const auto outline = area.Of(Drawn::Box);
  ASSERT_EQ(filled.size(), 1u);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(filled[0].Ink, kPaletteBlack);
  EXPECT_EQ(outline[0].Ink, kPaletteDarkGrey);
  EXPECT_EQ(filled[0].X1, layout.Left);
  EXPECT_EQ(filled[0].Y2, layout.Bottom);
  EXPECT_EQ(PixelsOf(area, kPaletteGreen).size(), 45u);
  EXPECT_EQ(area.Of(Drawn::Line).size(), 11u + 7u);
  // The left edge leaves room for the widest label ("-0.2": 4 characters at 8.25 points).
  EXPECT_DOUBLE_EQ(layout.Left, 4 * 82.5 + 100);

  EXPECT_FALSE(f.panel.Calc.QuietMode);
  EXPECT_FALSE(f.panel.Calc.ReplayPrepared);
  EXPECT_EQ(f.host.Shown, std::vector<WindowId>{WindowId::Chart});
}

// The axis labels are the same on a desktop whose locale writes a decimal comma.
TEST(ShowChart, AxisLabelsKeepTheirPointUnderADecimalComma) {
  QRV_UNDER_DECIMAL_COMMA(locale);
  PanelFixture f;
  f.Select(kSineWave);
  f.panel.Calc.Bay.SetParam(0, "1.5");
  f.Range(1, "0", "2.5", kLeftButton);
  RecordingCanvas area;
  f.Chart(area);
  const std::vector<std::string> expected = {
      // 1.5 sin 2.5 degrees is .0654; to 1 six decimals, above it two, the point always.
      "0.065429", "0.058886", "0.052343", "0.0458", "0.039257", "0.032715", "0.026172",
      "0.019629", "0.013086", "0.006543", "0.",     "0.",       "0.416667", "0.833333",
      "1.25",     "1.67",     "2.08",     "2.5",    "Angle"};
  EXPECT_EQ(Labels(area), expected);
  EXPECT_EQ(ChartLabel(123.456), "123.46");
}

// The chart in words names the formula, the x parameter and its range, the curve's lowest and
// highest values (or that it has none) and the table window, where its values can be read.
TEST(ChartDescription, SaysWhatTheCurveShows) {
  struct Case {
    std::vector<FormulaRecord> learned;
    int index;
    int x;
    const char *from, *to, *says;
  };
  const Case cases[] = {
      {{}, kSineWave, 1, "0", "360",
       "Chart of Simple Sine Wave over Angle from 0 to 360: the curve runs from -1 at its "
       "lowest to 1 at its highest. The Table button lists its values in the table window."},
      {{test::Learned("Half", {kParam1, kDivide, 2, kEquals}, {})}, kBuiltinCount, 0, "10", "-4",
       "Chart of Half over parameter 1 from 10 to -4: the curve runs from -2 at its lowest to 5 "
       "at its highest. The Table button lists its values in the table window."},
      {{test::Learned("Nothing", {kParam1, kDivide, 0, kEquals}, {"Value"})}, kBuiltinCount, 0,
       "1", "2",
       "Chart of Nothing over Value from 1 to 2: the formula has no value over this range. The "
       "Table button lists its values in the table window."},
  };
  for (const Case& c : cases) {
    PanelFixture f(c.learned);
    f.Select(c.index);
    f.panel.Calc.Bay.SetParam(0, "1");
    f.Range(c.x, c.from, c.to, kLeftButton);
    RecordingCanvas area;
    ChartLayout layout;
    f.Chart(area, layout);
    EXPECT_EQ(ChartDescription(f.panel.Chosen(), layout), c.says);
  }
  // An empty range draws no chart to describe.
  PanelFixture f;
  f.Select(kSineWave);
  f.Range(1, "5", "5", kLeftButton);
  RecordingCanvas area;
  ChartLayout layout;
  f.Chart(area, layout);
  EXPECT_EQ(ChartDescription(f.panel.Chosen(), layout), "");
}

TEST(ShowChart, FallingRangeSamplesAndLabelsDownwards) {
  PanelFixture f;
  f.Select(kSineWave);
  f.panel.Calc.Bay.SetParam(0, "1");
  f.Range(1, "10", "0", kLeftButton);
  RecordingCanvas area;
  ChartLayout layout;
  f.Chart(area, layout);
  ASSERT_TRUE(layout.Drawn);
  EXPECT_FLOAT_EQ(layout.Values.front(), std::sin(10 * 3.1415927 / 180));
  EXPECT_FLOAT_EQ(layout.Values[500], std::sin(5 * 3.1415927 / 180));
  auto labels = Labels(area);
  ASSERT_EQ(labels.size(), 11u + 7u + 1u);
  const std::vector<std::string> along(labels.begin() + 11, labels.begin() + 18);
  EXPECT_EQ(along, (std::vector<std::string>{"10.", "8.33", "6.67", "5.", "3.33", "1.67", "0."}));
}

TEST(ShowChart, EqualEndsShowOnlyTheTitleAndReturnToThePanel) {
  PanelFixture f;
  f.Select(kSineWave);
  f.Range(1, "5", "5", kLeftButton);
  RecordingCanvas area;
  ChartLayout layout;
  f.Chart(area, layout);
  EXPECT_FALSE(layout.Drawn);
  ASSERT_EQ(area.Ops.size(), 2u);
  EXPECT_EQ(area.Ops[0].What, Drawn::Clear);
  EXPECT_EQ(area.Ops[1].Printed, "Simple Sine Wave");
  EXPECT_EQ(f.host.Shown, (std::vector<WindowId>{WindowId::Chart, WindowId::Panel}));
  EXPECT_FALSE(f.panel.Calc.QuietMode);
}

TEST(ShowChart, FlatCurveLiesOnTheFrameBottom) {
  PanelFixture f;
  f.Select(kSineWave);  // coefficient 0: every value is 0
  f.Range(1, "0", "360", kLeftButton);
  RecordingCanvas area;
  ChartLayout layout;
  f.Chart(area, layout);
  ASSERT_TRUE(layout.Drawn);
  EXPECT_EQ(layout.Hi, layout.Lo);
  const auto curve = PixelsOf(area, kPaletteLightGreen);
  ASSERT_EQ(curve.size(), 1000u);
  for (const Drawn& d : curve) ASSERT_EQ(d.Y1, layout.Bottom);
  EXPECT_EQ(Labels(area).front(), "0.");
}

TEST(ShowChart, NeedsAnXMarkAndAFormula) {
  PanelFixture f;
  RecordingCanvas area;
  f.Range(1, "0", "360", kLeftButton);
  f.Chart(area);  // no formula selected
  f.Select(kSineWave);
  f.panel.AxisSelectMouseDown(1, kRightButton);  // the mark moves to y: no x left
  f.Chart(area);
  EXPECT_TRUE(area.Ops.empty());
  EXPECT_TRUE(f.host.Shown.empty());
}

TEST(ShowChart, LearnedFormulaIsReplayedQuietlyAtEveryPoint) {
  // M1 x 2 =
  PanelFixture f({test::Learned("Double", {kParam1, kMultiply, 2, kEquals}, {"Value"})});
  f.Select(kBuiltinCount);
  f.Range(0, "0", "100", kLeftButton);
  const std::string tape = f.panel.Calc.FormulaHistory;
  const int reads = f.panel.FormulaFileReads;
  RecordingCanvas area;
  ChartLayout layout;
  f.Chart(area, layout);
  ASSERT_TRUE(layout.Drawn);
  EXPECT_EQ(f.panel.FormulaFileReads - reads, 1);
  for (int k : {0, 1, 333, 999, 1000})
    EXPECT_FLOAT_EQ(layout.Values[static_cast<std::size_t>(k)], ToSingle(0.1 * k) * 2) << k;
  EXPECT_EQ(layout.Hi, 200);
  EXPECT_EQ(f.panel.Calc.FormulaHistory, tape);
  EXPECT_FALSE(f.panel.Calc.ReplayPrepared);
  EXPECT_FALSE(f.panel.Calc.QuietMode);
}

// The replays clear an error that stood before the chart; the readout must not go on showing
// "Error" over a working keypad.
TEST(ShowChart, ReadoutShowsTheClearedCalculatorAfterAReplay) {
  PanelFixture f({test::Learned("Double", {kParam1, kMultiply, 2, kEquals}, {"Value"})});
  f.Select(kBuiltinCount);
  f.Range(0, "0", "100", kLeftButton);
  RecordingCanvas readout;
  f.panel.Calc.SetReadout(&readout);
  for (int k : {1, kDivide, 0, kEquals}) f.panel.Calc.DispatchKey(k);
  ASSERT_TRUE(f.panel.Calc.ErrorShown);
  ASSERT_EQ(f.panel.Calc.LastReadoutText, "Error");
  RecordingCanvas area;
  f.Chart(area);
  EXPECT_FALSE(f.panel.Calc.ErrorShown);
  EXPECT_NE(f.panel.Calc.LastReadoutText, "Error");
  f.panel.Calc.SetReadout(nullptr);
}

// ---- The table ----

TEST(ShowTable, ParabolicFunctionFillsHeadersCellsAndWidths) {
  PanelFixture f;
  f.Select(kParabolic);
  f.panel.Calc.Bay.SetParam(0, "1");
  f.Range(1, "0", "12", kLeftButton);
  f.Range(2, "0", "22", kRightButton);
  TableData table;
  f.Table(table);

  ASSERT_EQ(table.Cols(), 13);
  ASSERT_EQ(table.Rows(), 23);
  EXPECT_EQ(table.TableColumns, 12);
  EXPECT_EQ(table.TableRows, 22);
  EXPECT_EQ(table.NoColsCaption, "12 Columns");
  EXPECT_EQ(table.NoRosCaption, "22 Rows");
  EXPECT_EQ(table.TableTitleText, "Parabolic Function");
  EXPECT_EQ(table.XAxisTitle, "Variable");
  EXPECT_EQ(table.YAxisTitle, "Exponent");
  EXPECT_EQ(table.Cell(0, 0), "");
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(table.Cell(0, c), std::to_string(c - 1));
  for (int r = 1; r <= 22; ++r) EXPECT_EQ(table.Cell(r, 0), std::to_string(r - 1));
  for (int r = 1; r <= 22; ++r)
    for (int c = 1; c <= 12; ++c)
      ASSERT_EQ(table.Cell(r, c), SingleText(std::pow(c - 1, r - 1))) << r << "," << c;
  EXPECT_EQ(table.Cell(9, 12), "2.143589E+08");  // 11 ^ 8: twelve characters
  EXPECT_EQ(table.ColWidths[12], 1200);
  EXPECT_EQ(table.ColWidths[1], kGridColWidth);  // only 0s and 1s
  EXPECT_EQ(table.ColWidths[0], kGridColWidth);
  EXPECT_FALSE(f.panel.Calc.QuietMode);
  EXPECT_FALSE(f.panel.Calc.TwoAxisRange);
  EXPECT_EQ(f.host.Shown, std::vector<WindowId>{WindowId::Table});
}

// On a decimal-comma desktop the table's headers and cells keep their point, and its file and
// CSV text read back as they were.
TEST(ShowTable, TextsAndFilesKeepTheirPointUnderADecimalComma) {
  QRV_UNDER_DECIMAL_COMMA(locale);
  PanelFixture f;
  f.Select(kParabolic);
  f.panel.Calc.Bay.SetParam(0, "1.5");
  f.Range(1, ".5", "6.5", kLeftButton);
  f.Range(2, "1", "2.1", kRightButton);
  TableData table;
  f.Table(table);
  EXPECT_EQ(table.Cell(0, 1), ".5");
  EXPECT_EQ(table.Cell(2, 0), "1.05");
  EXPECT_EQ(table.Cell(1, 1), ".75");       // 1.5 x .5 ^ 1
  EXPECT_EQ(table.Cell(2, 1), ".7244523");  // 1.5 x .5 ^ 1.05 in single precision
  const auto read = ParseTableFile(TableFileBytes(table));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Cols, table.Cols());
  EXPECT_EQ(read->Cells[static_cast<std::size_t>(2 * read->Cols + 1)], table.Cell(2, 1));
  EXPECT_NE(TableCsvText(table).find("\r\n1.05,"), std::string::npos);
}

TEST(ShowTable, EqualEndsShowTheTitlesOnly) {
  PanelFixture f;
  f.Select(kParabolic);
  f.Range(1, "0", "12", kLeftButton);
  f.Range(2, "3", "3", kRightButton);
  TableData table;
  table.Cell(1, 1) = "kept";
  f.Table(table);
  EXPECT_EQ(table.TableTitleText, "Parabolic Function");
  EXPECT_EQ(table.Cell(0, 1), "");
  EXPECT_EQ(table.Cell(1, 1), "kept");
  EXPECT_EQ(f.host.Shown, (std::vector<WindowId>{WindowId::Table, WindowId::Panel}));
}

TEST(ShowTable, NeedsBothMarks) {
  PanelFixture f;
  f.Select(kParabolic);
  f.Range(1, "0", "12", kLeftButton);
  TableData table;
  const int version = table.Version;
  f.Table(table);
  EXPECT_EQ(table.Version, version);
  EXPECT_TRUE(f.host.Shown.empty());
}

TEST(ShowTable, LearnedFormulaReadsItsRecordOnceAndReplays264Times) {
  // M1 x M2 =, x on M1 from 1 to 13, y on M2 from 1 to 23.
  PanelFixture f(
      {test::Learned("Product", {kParam1, kMultiply, kParam1 + 1, kEquals}, {"First", "Second"})});
  f.Select(kBuiltinCount);
  f.Range(0, "1", "13", kLeftButton);
  f.Range(1, "1", "23", kRightButton);
  const std::string tape = f.panel.Calc.FormulaHistory;
  const int reads = f.panel.FormulaFileReads;
  TableData table;
  f.Table(table);
  EXPECT_EQ(f.panel.FormulaFileReads - reads, 1);
  for (int r = 1; r <= 22; ++r)
    for (int c = 1; c <= 12; ++c) ASSERT_EQ(table.Cell(r, c), std::to_string(r * c)) << r << c;
  EXPECT_EQ(table.XAxisTitle, "First");  // without the stored padding
  EXPECT_EQ(table.YAxisTitle, "Second");
  EXPECT_EQ(f.panel.Calc.FormulaHistory, tape);
  EXPECT_FALSE(f.panel.Calc.ReplayPrepared);
  EXPECT_FALSE(f.panel.Calc.TwoAxisRange);
}

TEST(PrintTableTitles, FitsTheTitlesAndStandsTheRowTitleUpright) {
  TableData table;
  RecordingCanvas title(5532, 492), xName(5292, 300), yName(252, 4212);
  table.TableTitle = &title;
  table.XAxisName = &xName;
  table.YAxisName = &yName;
  table.TableTitleText = std::string(30, 'T');  // 30 x 10 x size <= 5532: size 18
  table.XAxisTitle = "Variable";
  table.YAxisTitle = "Exp   ";
  PrintTableTitles(table);
  ASSERT_EQ(title.Of(Drawn::Text).size(), 1u);
  EXPECT_EQ(title.Of(Drawn::Text)[0].FontSize, 18);
  // 16 points would be 368 twips high in a box of 300: lowered until the height fits too.
  EXPECT_EQ(xName.Of(Drawn::Text)[0].FontSize, 13);
  const auto upright = yName.Of(Drawn::Text);
  ASSERT_EQ(upright.size(), 3u);
  EXPECT_EQ(upright[0].Printed, "E");
  EXPECT_EQ(upright[2].Printed, "p");
  EXPECT_GT(upright[1].Y1, upright[0].Y1);
  EXPECT_EQ(upright[1].X1, 0);

  // Where the box is tall enough, each title keeps its laid-out size.
  RecordingCanvas tallTitle(5532, 600), tallName(5292, 400);
  table.TableTitle = &tallTitle;
  table.XAxisName = &tallName;
  table.TableTitleText = "Short";
  PrintTableTitles(table);
  EXPECT_EQ(tallTitle.Of(Drawn::Text)[0].FontSize, 20);
  EXPECT_EQ(tallName.Of(Drawn::Text)[0].FontSize, 16);
}

}  // namespace
}  // namespace qrv
