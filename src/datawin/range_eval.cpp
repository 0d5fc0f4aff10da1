/*
 * Samples the chosen formula over the range its marked parameters span, and draws the results as a
 * chart or writes them into the table's grid. Both entry points check the axis marks, read the
 * range's ends, and then do the work between BeginRange and EndRange on the calculator that the
 * formula carries. The parameters outside the range keep their values from the bay; only the axis
 * slots of a local copy change from point to point. An empty range still gets its titles but no
 * values, and the result tells the caller which windows to show. The chart also fills a
 * ChartLayout, from which the description in words is made later.
 */
#include "datawin/range_eval.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/numeric.h"

namespace qrv {

namespace {

// The text of a value with up to `decimals` decimals: trailing zeros go, the point stays.
std::string FixedTrimmed(double value, int decimals) {
  // to_chars, not printf: a label keeps its point under a desktop locale with a decimal comma.
  char buf[400];
  // The buffer holds the longest result: a double has at most 309 digits before the point, and a
  // sign, the point and six decimals still fit.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return GeneralFormat(value);
  std::string s(buf, r.ptr);
  // The point must be there before the zeros go, or a text without decimals such as "100" would be
  // cut to "1". With it, "1.000000" ends as "1." and "2.50" as "2.5".
  if (s.find('.') == std::string::npos) s += '.';
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (s == "-0.") s = "0.";  // a value that rounds to nothing carries no sign
  return s;
}

// Sets the font size to `start` and lowers it by one point until the text fits the width and,
// when a height is given, the height: the face that stands in for the 16-point column title is
// taller than its 300-twip box, and its descenders were cut off.
void FitFontSize(Canvas& canvas, double start, const std::string& text, double width,
                 double height = 0) {
  // The size stops falling at one point, so a very long text can still be wider than the width
  // asked for.
  FontSettings font = canvas.Font();
  font.size = start;
  canvas.SetFont(font);
  while (font.size > 1 &&
         (canvas.TextWidth(text) > width || (height > 0 && canvas.TextHeight(text) > height))) {
    font.size -= 1;
    canvas.SetFont(font);
  }
}

void SetFontSize(Canvas& canvas, double size) {
  FontSettings font = canvas.Font();
  font.size = size;
  canvas.SetFont(font);
}

// The length of the next UTF-8 character starting at s[i].
std::size_t CharLength(const std::string& s, std::size_t i) {
  // The lead byte's high bits give the length: 0xC3 shifted by 5 is 6, so two bytes. A byte that
  // cannot start a character counts as one, and a character cut off at the end is limited to what
  // is left. The result is thus at least 1 for a valid i, which keeps a loop over the text moving.
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return std::min(n, s.size() - i);
}

// Works downwards from the title: each part's position depends on where the last one left CurrentY
// and on text measured in the current font, so the steps cannot be reordered freely. The old
// layout is emptied first, and Drawn turns true only at the very end.
RangeShown DrawChart(const ChosenFormula& formula, Canvas& area, double a, double b,
                     ChartLayout& out) {
  Calculator& calc = formula.Calc;
  out.Drawn = false;
  out.XValues.clear();
  out.Values.clear();
  out.GridRows.clear();
  out.GridCols.clear();
  area.Clear();
  const double width = area.ScaleWidth();
  const double height = area.ScaleHeight();

  // The title, as large as fits.
  const std::string& title = formula.Title;
  FitFontSize(area, 16, title, width);
  area.SetForeColor(kChartTitleColor);
  area.CurrentX = width / 2 - area.TextWidth(title) / 2;
  area.Print(title);

  // The small font is set before the labels are measured, because the left and right edges of the
  // plot come from their widths.
  SetFontSize(area, 8.25);
  area.CurrentY += 100;
  const double top = area.CurrentY;
  area.CurrentX = 0;

  const int n = formula.Index + 1;
  const double step = (b - a) / kChartPoints;
  std::array<double, kBaySize> values = BayValues(calc);
  // An empty range leaves only the title on the area and no samples in the layout; the caller is
  // told to bring up the calculator.
  if (a == b) return RangeShown::DataWindowThenPanel;

  // The values; hi and lo start at the first value that could be computed.
  const auto xSlot = static_cast<std::size_t>(calc.Bay.XAxisParam());
  out.XValues.resize(kChartPoints + 1);
  out.Values.resize(kChartPoints + 1);
  bool any = false;
  double hi = 0, lo = 0;
  for (int k = 0; k <= kChartPoints; ++k) {
    // Each x is computed from the start, not by adding up steps, so rounding errors do not pile
    // up. From 0 to 10 the step is 0.01 and k = 250 gives 2.5.
    const double x = a + step * k;
    values[xSlot] = x;
    const double v = FormulaValue(formula.Library, values, calc, n, x, 0);
    out.XValues[static_cast<std::size_t>(k)] = x;
    out.Values[static_cast<std::size_t>(k)] = v;
    // The failed value is already stored, so the samples stay aligned with their x; it is only
    // kept out of hi and lo.
    if (!std::isfinite(v)) continue;
    if (!any) {
      hi = lo = v;
      any = true;
    }
    if (v >= hi) hi = v;
    if (v <= lo) lo = v;
  }
  double span = std::fabs(hi - lo);
  // Since hi is never below lo, this concerns only a flat curve or one without values: the span is
  // zero and every row label shows the same number.
  if (lo >= hi) span = -span;

  // The vertical scale: r rows of labels down the left edge.
  const double plotHeight = height - top - 100;
  // At least two rows are needed, as the label step divides by rows - 1. A height of 4500 gives 10
  // rows and 9 intervals from hi down to lo.
  const int rows = std::max(2, static_cast<int>(Int(height / 450)));
  const double dy = plotHeight / rows;
  double widest = 0;
  for (int j = 0; j < rows; ++j) {
    const std::string label = ChartLabel(hi - (span / (rows - 1)) * j);
    area.CurrentX = 0;
    area.Print(label);
    area.CurrentX = 0;
    area.CurrentY += dy - 200;
    widest = std::max(widest, area.TextWidth(label));
  }
  const double left = widest + 100;
  const Color fore = area.ForeColor();
  out.GridRows.resize(static_cast<std::size_t>(rows));
  for (int j = 0; j < rows; ++j) {
    const double y = top + j * dy;
    area.Line(left - 100, y, left - 1, y, fore);
    out.GridRows[static_cast<std::size_t>(j)] = y;
  }
  const double bottom = top + (rows - 1) * dy;

  // The horizontal scale: labels centred under their ticks, from a to b.
  const double right = width - area.TextWidth(DecimalText(b)) / 2;
  const double labelY = area.CurrentY + 150;
  double xs = std::fabs(b - a);
  // This restores the direction: from 10 to 0 the span is -10, so the labels fall from left to
  // right.
  if (a >= b) xs = -xs;
  // These are intervals, so there is one tick more: a width of 5500 gives 5 intervals and 6
  // labels.
  const int cols = std::max(1, static_cast<int>(Int(width / 1100)));
  const double dx = (right - left) / cols;
  out.GridCols.resize(static_cast<std::size_t>(cols) + 1);
  for (int j = 0; j <= cols; ++j) {
    const std::string label = ChartLabel(a + (xs / cols) * j);
    const double x = left + dx * j;
    out.GridCols[static_cast<std::size_t>(j)] = x;
    area.CurrentX = x - area.TextWidth(label) / 2;
    area.CurrentY = labelY;
    area.Print(label, false);
    area.Line(x, labelY - 99, x, labelY - 50, fore);
  }
  // The labels were printed without ending their line; this ends it, so that the axis title comes
  // below them.
  area.Print("");

  const std::string axisTitle = TrimRight(calc.Bay.ParamText(calc.Bay.XAxisParam()));
  area.CurrentX = width / 2 - area.TextWidth(axisTitle) / 2;
  area.Print(axisTitle);

  // The frame, the grid dots inside it, and the curve.
  area.Box(left, top, right, bottom, kPaletteBlack, true);
  area.Box(left, top, right, bottom, kPaletteDarkGrey, false);
  for (int j = 1; j <= rows - 2; ++j)
    for (int c = 1; c <= cols - 1; ++c)
      area.Pixel(out.GridCols[static_cast<std::size_t>(c)],
                 out.GridRows[static_cast<std::size_t>(j)], kPaletteGreen);
  const double xScale = (right - left) / kChartPoints;
  // With hi equal to lo the division has no meaning; every plotted v - lo is then 0, so the curve
  // lies on the bottom edge whatever the scale. Otherwise lo maps to bottom and hi to top.
  const double yScale = hi != lo ? (bottom - top) / (hi - lo) : bottom - top;
  for (int k = 0; k < kChartPoints; ++k) {
    const double v = out.Values[static_cast<std::size_t>(k)];
    if (!std::isfinite(v)) continue;  // a point the formula cannot compute is left out
    area.Pixel(left + xScale * k, bottom - (v - lo) * yScale, kPaletteLightGreen);
  }
  calc.EndReplay();

  out.Hi = hi;
  out.Lo = lo;
  out.Left = left;
  out.Top = top;
  out.Right = right;
  out.Bottom = bottom;
  out.Drawn = true;
  return RangeShown::DataWindow;
}

// Writes a text into the grid at (r, c), making that the current cell, and widens the column
// when the text needs more room than it has had in this fill.
void WriteCell(TableData& table, std::vector<double>& widths, int r, int c, std::string text) {
  table.Row = r;
  table.Col = c;
  // The estimate is 100 units for each byte, so 12 bytes ask for 1200. A column only grows during
  // a fill, and a shorter text later does not narrow it again.
  const double need = static_cast<double>(text.size()) * 100;
  auto& remembered = widths[static_cast<std::size_t>(c)];
  if (need > remembered) {
    remembered = need;
    table.ColWidths[static_cast<std::size_t>(c)] = need;
  }
  table.Cell(r, c) = std::move(text);
}

// Sets the size, counts and titles before it looks at the range, so these are in place even when
// no cell is written.
RangeShown FillTable(const ChosenFormula& formula, TableData& table, double x1, double x2,
                     double y1, double y2) {
  Calculator& calc = formula.Calc;
  table.TableColumns = kTableColumns;
  table.TableRows = kTableRows;
  table.NoColsCaption = std::to_string(kTableColumns) + " Columns";
  table.NoRosCaption = std::to_string(kTableRows) + " Rows";
  std::vector<double> widths(kTableColumns + 1, kGridColWidth);
  // One row and one column more than the counts, for the headings in row 0 and column 0.
  table.SetSize(kTableRows + 1, kTableColumns + 1);

  const int xSlot = calc.Bay.XAxisParam();
  const int ySlot = calc.Bay.YAxisParam();
  table.TableTitleText = formula.Title;
  // Learned formulas keep their names blank-padded; the padding is no part of the title.
  table.XAxisTitle = TrimRight(calc.Bay.ParamText(xSlot));
  table.YAxisTitle = TrimRight(calc.Bay.ParamText(ySlot));
  PrintTableTitles(table);
  // Raised here as well as at the end, because an empty range returns before the second one and
  // its new titles are a change too.
  ++table.Version;

  const int n = formula.Index + 1;
  // Each column stands at the start of its step, so the far end has no column: from 0 to 12 the
  // step is 1 and the headings run from 0 to 11. The rows do the same with 22 steps.
  const double dx = (x2 - x1) / kTableColumns;
  const double dy = (y2 - y1) / kTableRows;
  std::array<double, kBaySize> values = BayValues(calc);
  if (x1 == x2 || y1 == y2) return RangeShown::DataWindowThenPanel;

  for (int c = 1; c <= kTableColumns; ++c)
    WriteCell(table, widths, 0, c, GeneralFormat(x1 + (c - 1) * dx));
  for (int r = 1; r <= kTableRows; ++r)
    WriteCell(table, widths, r, 0, GeneralFormat(y1 + (r - 1) * dy));
  for (int r = 1; r <= kTableRows; ++r) {
    const double y = y1 + (r - 1) * dy;
    values[static_cast<std::size_t>(ySlot)] = y;
    for (int c = 1; c <= kTableColumns; ++c) {
      const double x = x1 + (c - 1) * dx;
      values[static_cast<std::size_t>(xSlot)] = x;
      const double v = FormulaValue(formula.Library, values, calc, n, x, y);
      WriteCell(table, widths, r, c, std::isfinite(v) ? SingleText(v) : "Error");
    }
  }
  // WriteCell moved the current cell along, so this selects the single cell written last, at the
  // bottom right.
  table.SelStartRow = table.SelEndRow = table.Row;
  table.SelStartCol = table.SelEndCol = table.Col;
  calc.EndReplay();
  ++table.Version;
  return RangeShown::DataWindow;
}

}  // namespace

std::string ChartLabel(double value) {
  // An infinity or a NaN has no decimals to trim, and FixedTrimmed would put a point after its
  // name.
  if (!std::isfinite(value)) return GeneralFormat(value);
  // Negative values fall on the six-decimal side whatever their size: -250.125 keeps all three
  // decimals, while 250.125 is rounded to two.
  return value <= 1 ? FixedTrimmed(value, 6) : FixedTrimmed(value, 2);
}

void ShowRangeWindows(Host& host, WindowId window, RangeShown shown) {
  if (shown == RangeShown::Nothing) return;
  host.ShowWindow(window);
  if (shown == RangeShown::DataWindowThenPanel) host.ShowWindow(WindowId::Panel);
}

RangeShown ShowChart(const ChosenFormula& formula, Canvas& chartArea, ChartLayout& layout) {
  Calculator& calc = formula.Calc;
  // Cleared before the checks, so a chart from an earlier call is not described as this one when
  // nothing is evaluated.
  layout.Drawn = false;
  const int slot = calc.Bay.XAxisParam();
  if (slot < 0 || slot >= kBaySize || !formula.Listed()) return RangeShown::Nothing;
  const double a = ReadNumber(calc.Bay.Param(slot));
  const double b = ReadNumber(calc.Bay.ParamTo(slot));
  calc.BeginRange(false);
  const RangeShown shown = DrawChart(formula, chartArea, a, b, layout);
  calc.EndRange();
  calc.ShowEntry();  // a replayed formula has cleared the calculator: the readout says so
  return shown;
}

RangeShown ShowChart(const ChosenFormula& formula, Canvas& chartArea) {
  ChartLayout layout;
  return ShowChart(formula, chartArea, layout);
}

std::string ChartDescription(const ChosenFormula& formula, const ChartLayout& layout) {
  if (!layout.Drawn || layout.XValues.empty()) return "";
  const int slot = formula.Calc.Bay.XAxisParam();
  std::string name = slot >= 0 && slot < kBaySize ? formula.Calc.Bay.ParamText(slot) : "";
  // For a name of blanks only, the search finds nothing and the position plus one wraps to 0, so
  // the whole name goes and the numbered name below takes over: slot 2 becomes "parameter 3".
  name.erase(name.find_last_not_of(' ') + 1);
  name.erase(0, name.find_first_not_of(' '));
  if (name.empty()) name = "parameter " + std::to_string(slot + 1);
  std::string title = formula.Title;
  title.erase(title.find_last_not_of(' ') + 1);
  std::string text = "Chart of " + title + " over " + name + " from " +
                     GeneralFormat(layout.XValues.front()) + " to " +
                     GeneralFormat(layout.XValues.back()) + ": ";
  // The extremes are searched again because the layout's Hi and Lo are 0 when no value was finite,
  // which cannot be told from a curve that lies at 0.
  double lo = 0, hi = 0;
  bool any = false;
  for (double v : layout.Values) {
    if (!IsFinite(v)) continue;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  text += any ? "the curve runs from " + GeneralFormat(lo) + " at its lowest to " +
                    GeneralFormat(hi) + " at its highest."
              : "the formula has no value over this range.";
  return text + " The Table button lists its values in the table window.";
}

RangeShown ShowTable(const ChosenFormula& formula, TableData& table) {
  Calculator& calc = formula.Calc;
  const int xs = calc.Bay.XAxisParam();
  const int ys = calc.Bay.YAxisParam();
  // Both marks must lie within the bay, because the slots index the array of values during the
  // fill.
  if (xs < 0 || xs >= kBaySize || ys < 0 || ys >= kBaySize || !formula.Listed())
    return RangeShown::Nothing;
  const double x1 = ReadNumber(calc.Bay.Param(xs)), x2 = ReadNumber(calc.Bay.ParamTo(xs));
  const double y1 = ReadNumber(calc.Bay.Param(ys)), y2 = ReadNumber(calc.Bay.ParamTo(ys));
  calc.BeginRange(true);
  const RangeShown shown = FillTable(formula, table, x1, x2, y1, y2);
  calc.EndRange();
  calc.ShowEntry();
  return shown;
}

// Serves a range fill and a loaded file alike. Each picture box may be absent, and its title is
// then skipped.
void PrintTableTitles(TableData& table) {
  if (Canvas* c = table.TableTitle) {
    c->Clear();
    FitFontSize(*c, 20, table.TableTitleText, c->ScaleWidth(), c->ScaleHeight());
    c->Print(table.TableTitleText);
  }
  if (Canvas* c = table.XAxisName) {
    c->Clear();
    FitFontSize(*c, 16, table.XAxisTitle, c->ScaleWidth(), c->ScaleHeight());
    c->Print(table.XAxisTitle);
  }
  if (Canvas* c = table.YAxisName) {
    c->Clear();
    const std::string title = TrimRight(table.YAxisTitle);
    for (std::size_t i = 0; i < title.size();) {
      // Whole characters are cut out, not bytes, so a letter of several bytes is not split over
      // two lines.
      const std::size_t len = CharLength(title, i);
      c->Print(title.substr(i, len));
      i += len;
    }
  }
}

}  // namespace qrv
