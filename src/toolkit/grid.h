// The grid: rows and columns of text cells, one fixed header row (row 0) and one fixed header
// column (column 0), a current cell and a selected block. Indices count the fixed row and column.
#pragma once

#include <QTableWidget>
#include <string>

namespace qrv::shell {

class Grid : public QWidget {
  Q_OBJECT
 public:
  explicit Grid(QWidget* parent = nullptr);

  // Counts include the fixed row and column; both are at least 1.
  void SetRows(int rows);
  void SetCols(int cols);
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  void SetText(int row, int col, const std::string& text);
  std::string Text(int row, int col) const;
  void SetColWidth(int col, double twips);
  double ColWidth(int col) const;  // twips

  // The current cell (never in the fixed row or column while the grid has others).
  void SetCurrent(int row, int col);
  int Row() const;
  int Col() const;

  // The selected block, inclusive; a single cell when nothing else is selected.
  int SelStartRow() const;
  int SelEndRow() const;
  int SelStartCol() const;
  int SelEndCol() const;
  void SelectBlock(int row1, int col1, int row2, int col2);
  // The block as text: tabs between cells, carriage returns between rows.
  std::string BlockText() const;

  QTableWidget* Table() { return table_; }

 signals:
  void currentCellChanged(int row, int col);
  void selectionChanged();
  void cellClicked(int row, int col);

 private:
  QTableWidgetItem* HeaderItem(int row, int col) const;
  void Rebuild();

  QTableWidget* table_;
  QWidget* corner_;
  int rows_ = 2, cols_ = 2;
  std::string cornerText_;
};

}  // namespace qrv::shell
