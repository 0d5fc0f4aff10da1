// Evaluating the selected formula over a range of its parameters: the 1000-point line chart
// drawn into the chart window's ChartArea, and the 12 x 22 table written into the table
// window's grid.
#pragma once

#include <string>
#include <vector>

#include "base/canvas.h"
#include "base/host.h"
#include "datawin/table_data.h"
#include "formulas/replay.h"

namespace qrv {

// The palette colours the chart uses.
constexpr Color kPaletteBlack = Rgb(0, 0, 0);           // 0: the plot frame's face
constexpr Color kPaletteGreen = Rgb(0, 128, 0);         // 2: the grid dots
constexpr Color kPaletteDarkGrey = Rgb(128, 128, 128);  // 8: the frame's outline
constexpr Color kPaletteLightGreen = Rgb(0, 255, 0);    // 10: the curve
constexpr Color kChartTitleColor = Rgb(255, 255, 0);

constexpr int kChartPoints = 1000;
constexpr int kTableColumns = 12;
constexpr int kTableRows = 22;

// The number labels of the chart's scales: "0.######" for a value not above 1 (a digit before
// the point, up to six after), "################.##" above it. As the classic pattern does, the
// point stays when no decimals follow ("1.").
std::string ChartLabel(double value);

// Which windows are shown once a range has been evaluated: none (there was nothing to
// evaluate), or the chart or table window, and the calculator over it where the range was
// empty.
enum class RangeShown { Nothing, DataWindow, DataWindowThenPanel };

// Shows the windows an evaluation asks for: `window`, then the calculator where it says so.
void ShowRangeWindows(Host& host, WindowId window, RangeShown shown);

// ShowChart: with an x mark and a listed formula, draws the chart of the formula from the
// x parameter's Param to its ParamTo value into chartArea (in its own units).
RangeShown ShowChart(const ChosenFormula& formula, Canvas& chartArea);

// ShowTable: with an x mark, a y mark and a listed formula, fills the table: 12 columns
// along x, 22 rows along y.
RangeShown ShowTable(const ChosenFormula& formula, TableData& table);

// Prints the table's three titles on its picture boxes the way the fill does: the title and
// the column heading at the largest font size that fits, the row heading one character a line.
void PrintTableTitles(TableData& table);

// What the last ShowChart computed, for the window and for tests: the sampled values and the
// frame, in the chart area's units.
struct ChartLayout {
  std::vector<double> XValues;  // x(k), k = 0..1000, from the range's start to its end
  std::vector<double> Values;   // value(k) (not finite where the formula failed)
  double Hi = 0, Lo = 0;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::vector<double> GridRows, GridCols;
  bool Drawn = false;  // false when the range was empty
};
// As ShowChart, and tells what it drew.
RangeShown ShowChart(const ChosenFormula& formula, Canvas& chartArea, ChartLayout& layout);

// The chart in words, for a reader: the formula, the x parameter and its range, the lowest and
// highest value of the curve, and where its values are listed. "" when nothing was drawn.
std::string ChartDescription(const ChosenFormula& formula, const ChartLayout& layout);

}  // namespace qrv
