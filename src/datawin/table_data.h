// The table the range evaluation fills and the table window shows, saves and loads: the titles,
// the counts and the grid WriteArea with its fixed header row and column.
#pragma once

#include <string>
#include <vector>

#include "base/canvas.h"

namespace qrv {

// The grid as it is created: 21 rows by 13 columns, the header row and column included.
constexpr int kGridRowsAtStart = 21;
constexpr int kGridColsAtStart = 13;
constexpr double kGridColWidth = 600;  // twips, a column's width until a text widens it

struct TableData {
  TableData() { SetSize(kGridRowsAtStart, kGridColsAtStart); }

  std::string TableTitleText;  // the formula's name, printed on TableTitle
  std::string XAxisTitle;      // the parameter along the columns, printed on XAxisName
  std::string YAxisTitle;      // the parameter along the rows, printed upright on YAxisName
  int TableColumns = kGridColsAtStart - 1;  // value columns
  int TableRows = kGridRowsAtStart - 1;     // value rows
  std::string NoColsCaption = "Columns";
  std::string NoRosCaption = "Rows";

  // The picture boxes the titles are printed on; null where there is no window.
  Canvas* TableTitle = nullptr;
  Canvas* XAxisName = nullptr;
  Canvas* YAxisName = nullptr;

  // ---- The grid WriteArea; counts include the header row and column ----
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Cells added by a larger size are empty; cells that remain keep their texts.
  void SetSize(int rows, int cols) {
    rows = rows < 1 ? 1 : rows;
    cols = cols < 1 ? 1 : cols;
    std::vector<std::string> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < rows && r < rows_; ++r)
      for (int c = 0; c < cols && c < cols_; ++c) next[Index(r, c, cols)] = std::move(Cell(r, c));
    cells_ = std::move(next);
    ColWidths.resize(static_cast<std::size_t>(cols), kGridColWidth);
    rows_ = rows;
    cols_ = cols;
    if (Row >= rows_) Row = rows_ - 1;
    if (Col >= cols_) Col = cols_ - 1;
    ClampSelection();
  }
  std::string& Cell(int r, int c) { return cells_[Index(r, c, cols_)]; }
  const std::string& Cell(int r, int c) const { return cells_[Index(r, c, cols_)]; }

  std::vector<double> ColWidths;  // twips, one per grid column

  // The current cell and the selected block (inclusive), as the grid last reported them.
  int Row = 1, Col = 1;
  int SelStartRow = 1, SelEndRow = 1, SelStartCol = 1, SelEndCol = 1;

  // Bumped by every change the window must mirror (fill, load, spin).
  int Version = 0;

 private:
  static std::size_t Index(int r, int c, int cols) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
           static_cast<std::size_t>(c);
  }
  void ClampSelection() {
    auto clamp = [](int& v, int hi) { v = v < 0 ? 0 : (v > hi ? hi : v); };
    clamp(SelStartRow, rows_ - 1);
    clamp(SelEndRow, rows_ - 1);
    clamp(SelStartCol, cols_ - 1);
    clamp(SelEndCol, cols_ - 1);
  }

  int rows_ = 0, cols_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace qrv
