/*
 * Wraps a QTableWidget so that callers count the headers as row 0 and column 0, while the table
 * itself counts only its body cells. Indices therefore lose 1 on the way into the table and gain 1
 * on the way out, in the getters and the signals alike. Header text lives in the table's header
 * items, body text in items made when a cell is first written, and the corner's text in a string
 * of its own. A change of either count goes through Rebuild, which brings the table into line with
 * rows_ and cols_.
 */
#include "toolkit/grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "toolkit/geometry.h"

namespace qrv::shell {

// The fixed row and column are the table's own headers, so they stay in place when the cells
// scroll.
Grid::Grid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)), corner_(nullptr) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->verticalHeader()->setHighlightSections(false);
  table_->setCornerButtonEnabled(false);
  table_->setWordWrap(false);
  // Tab leaves the grid for the next control; the arrow keys walk its cells.
  table_->setTabKeyNavigation(false);
  // Both counts start at 2, so this makes a single body cell with its two headers.
  Rebuild();
  // The table reports -1 when it has no current cell, which goes out as 0.
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { emit currentCellChanged(row + 1, col + 1); });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { emit selectionChanged(); });
  connect(table_, &QTableWidget::cellClicked, this,
          [this](int row, int col) { emit cellClicked(row + 1, col + 1); });
}

// Headers that already have an item keep their text; only new ones get an empty item, so that
// HeaderItem finds one for each header in range. Shrinking a count discards the cells beyond it.
void Grid::Rebuild() {
  table_->setRowCount(rows_ - 1);
  table_->setColumnCount(cols_ - 1);
  for (int c = 0; c < cols_ - 1; ++c)
    if (!table_->horizontalHeaderItem(c))
      table_->setHorizontalHeaderItem(c, new QTableWidgetItem(""));
  for (int r = 0; r < rows_ - 1; ++r)
    if (!table_->verticalHeaderItem(r)) table_->setVerticalHeaderItem(r, new QTableWidgetItem(""));
  // 240 twips are 16 pixels at zoom 1; a small zoom stops at 8.
  table_->verticalHeader()->setDefaultSectionSize(std::max(8, Px(240)));
}

void Grid::SetRows(int rows) {
  // At least the fixed row remains, so the table's own count, rows_ - 1, cannot go negative.
  rows_ = std::max(1, rows);
  Rebuild();
}

void Grid::SetCols(int cols) {
  cols_ = std::max(1, cols);
  Rebuild();
}

// Returns nullptr for the corner as well as for body cells, so callers deal with the corner first
// and can then take nullptr to mean a body cell.
QTableWidgetItem* Grid::HeaderItem(int row, int col) const {
  if (row == 0 && col > 0) return table_->horizontalHeaderItem(col - 1);
  if (col == 0 && row > 0) return table_->verticalHeaderItem(row - 1);
  return nullptr;
}

void Grid::SetText(int row, int col, const std::string& text) {
  // Writing outside the grid is silently ignored, as reading there gives an empty string.
  if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
  const QString t = QString::fromStdString(text);
  if (row == 0 && col == 0) {
    cornerText_ = text;
    return;
  }
  if (QTableWidgetItem* header = HeaderItem(row, col)) {
    header->setText(t);
    return;
  }
  QTableWidgetItem* item = table_->item(row - 1, col - 1);
  if (!item) {
    item = new QTableWidgetItem(t);
    // Set only when the item is made; later writes change the text alone. setItem then hands the
    // item to the table, which owns it.
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(row - 1, col - 1, item);
  } else {
    item->setText(t);
  }
}

std::string Grid::Text(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return "";
  if (row == 0 && col == 0) return cornerText_;
  if (QTableWidgetItem* header = HeaderItem(row, col)) return header->text().toStdString();
  const QTableWidgetItem* item = table_->item(row - 1, col - 1);
  // A cell never written has no item and reads as empty.
  return item ? item->text().toStdString() : "";
}

void Grid::SetColWidth(int col, double twips) {
  // Column 0 is the vertical header, whose width is set apart from the table's columns.
  if (col == 0)
    table_->verticalHeader()->setFixedWidth(Px(twips));
  else if (col < cols_)
    table_->setColumnWidth(col - 1, Px(twips));
}

double Grid::ColWidth(int col) const {
  if (col == 0) return Twips(table_->verticalHeader()->width());
  if (col < cols_) return Twips(table_->columnWidth(col - 1));
  return 0;
}

void Grid::SetCurrent(int row, int col) {
  if (row < 1 || col < 1 || row >= rows_ || col >= cols_) return;
  table_->setCurrentCell(row - 1, col - 1);
}

int Grid::Row() const {
  // With no current cell the table says -1, and the first body row, 1, is reported.
  return std::max(0, table_->currentRow()) + 1;
}
int Grid::Col() const {
  return std::max(0, table_->currentColumn()) + 1;
}

namespace {
// Works in the table's own indices, from 0. Several selected ranges become the one rectangle
// around them: rows 0 to 1 and row 3 give 0 to 3. With nothing selected it is the current cell, or
// the first cell if there is none.
QTableWidgetSelectionRange Block(const QTableWidget* t) {
  const auto ranges = t->selectedRanges();
  if (ranges.isEmpty()) {
    const int r = std::max(0, t->currentRow()), c = std::max(0, t->currentColumn());
    return QTableWidgetSelectionRange(r, c, r, c);
  }
  int top = ranges[0].topRow(), bottom = ranges[0].bottomRow();
  int left = ranges[0].leftColumn(), right = ranges[0].rightColumn();
  for (const auto& r : ranges) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
    left = std::min(left, r.leftColumn());
    right = std::max(right, r.rightColumn());
  }
  return QTableWidgetSelectionRange(top, left, bottom, right);
}
}  // namespace

int Grid::SelStartRow() const {
  return Block(table_).topRow() + 1;
}
int Grid::SelEndRow() const {
  return Block(table_).bottomRow() + 1;
}
int Grid::SelStartCol() const {
  return Block(table_).leftColumn() + 1;
}
int Grid::SelEndCol() const {
  return Block(table_).rightColumn() + 1;
}

void Grid::SelectBlock(int row1, int col1, int row2, int col2) {
  // setRangeSelected adds to what is selected, so the old block has to go first.
  table_->clearSelection();
  // The corners may come in either order: with rows_ at 4, rows 5 and 2 become grid rows 2 and 3,
  // which are table rows 1 and 2.
  const int r1 = std::clamp(std::min(row1, row2), 1, rows_ - 1) - 1;
  const int r2 = std::clamp(std::max(row1, row2), 1, rows_ - 1) - 1;
  const int c1 = std::clamp(std::min(col1, col2), 1, cols_ - 1) - 1;
  const int c2 = std::clamp(std::max(col1, col2), 1, cols_ - 1) - 1;
  if (rows_ < 2 || cols_ < 2) return;
  table_->setRangeSelected(QTableWidgetSelectionRange(r1, c1, r2, c2), true);
}

// Separators go only between items, so a block of two by two reads a, tab, b, return, c, tab, d
// with nothing after it. Empty cells keep their tabs, which holds the columns in line.
std::string Grid::BlockText() const {
  std::string out;
  for (int r = SelStartRow(); r <= SelEndRow(); ++r) {
    if (r > SelStartRow()) out += "\r";
    for (int c = SelStartCol(); c <= SelEndCol(); ++c) {
      if (c > SelStartCol()) out += "\t";
      out += Text(r, c);
    }
  }
  return out;
}

}  // namespace qrv::shell
