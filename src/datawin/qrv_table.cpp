/*
 * Turns the clicks of the table window into changes of one shared TableData, and into files,
 * clipboard text and printing through the host. A resize changes the grid and its count together,
 * then rewrites the captions and raises Version. Load and Save are each split into a dialog step
 * and a path step, and an empty path from the dialog ends the click without a message. A load
 * parses the whole file before it touches the table, so a refused file leaves the old table in
 * place.
 */
#include "datawin/qrv_table.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "datawin/range_eval.h"
#include "datawin/table_file.h"

namespace qrv {

namespace {

constexpr const char* kTableFilter = "Quorvance Tables (*.qvt)|*.qvt|All Files (*.*)|*.*";

}  // namespace

FileDialogSettings TableLoadDialog() {
  FileDialogSettings settings;
  settings.DefaultExt = "qvt";
  settings.Title = "Load Table";
  settings.Filter = kTableFilter;
  settings.FilterIndex = 1;
  return settings;
}

// Starts from the load settings, so DefaultExt stays qvt and FilterIndex 1 still picks table
// files. CSV goes last as a third filter, where it shifts neither of the others.
FileDialogSettings TableSaveDialog() {
  FileDialogSettings settings = TableLoadDialog();
  settings.Title = "Save Table";
  settings.Filter = std::string(kTableFilter) + "|Comma-Separated Values (*.csv)|*.csv";
  return settings;
}

// Table, calculator and host are held by reference, so all three must outlive this object.
QrvTable::QrvTable(TableData& table, Calculator& calc, Host& host)
    : Table(table), calc_(calc), host_(host) {}

void QrvTable::ShowCounts() {
  Table.NoColsCaption = GeneralFormat(Table.TableColumns, true) + " Columns";
  Table.NoRosCaption = GeneralFormat(Table.TableRows, true) + " Rows";
  ++Table.Version;
}

// Cols() and TableColumns are separate counts that must move together. After a range fill the grid
// has 13 columns, one of them for headings, and TableColumns is 12; a click makes them 14 and 13,
// and the caption shows 13.
void QrvTable::ColumnSpinUp() {
  Table.SetSize(Table.Rows(), Table.Cols() + 1);
  ++Table.TableColumns;
  ShowCounts();
}

void QrvTable::ColumnSpinDown() {
  // The last column stays, so this button cannot remove column 0, where a range fill puts the row
  // headings.
  if (Table.Cols() <= 1) return;
  Table.SetSize(Table.Rows(), Table.Cols() - 1);
  --Table.TableColumns;
  ShowCounts();
}

void QrvTable::RowSpinUp() {
  Table.SetSize(Table.Rows() + 1, Table.Cols());
  ++Table.TableRows;
  ShowCounts();
}

void QrvTable::RowSpinDown() {
  if (Table.Rows() <= 1) return;
  Table.SetSize(Table.Rows() - 1, Table.Cols());
  --Table.TableRows;
  ShowCounts();
}

void QrvTable::TableLoadClick() {
  const std::string path = host_.AskOpenFile(TableLoadDialog());
  if (path.empty()) return;
  LoadFile(path);
}

void QrvTable::TableSaveClick() {
  const std::string path = host_.AskSaveFile(TableSaveDialog());
  if (path.empty()) return;
  SaveFile(path);
}

bool QrvTable::LoadFile(const std::string& path) {
  // Save writes this copy for other programs; read as a table file its numbers would become
  // the titles and the counts.
  if (IsCsvName(path)) {
    Say(host_, "The file " + FileName(path) +
                   " holds comma-separated values: only a table file (.qvt) can be loaded.");
    return false;
  }
  if (IsNonRegularFile(path)) {
    // A FIFO or a device: reading it could wait for ever.
    Say(host_,
        "The file " + FileName(path) + " is not a regular file: only a table file can be loaded.");
    return false;
  }
  // One byte more than the limit is asked for: a result longer than the limit shows that the file
  // is too large, without reading the rest of it.
  auto bytes = ReadFilePrefix(path, kMostTableFileBytes + 1);
  if (!bytes) {
    Say(host_, "The file " + FileName(path) + " cannot be read.");
    return false;
  }
  auto content = bytes->size() > kMostTableFileBytes ? std::nullopt : ParseTableFile(*bytes);
  if (!content) {
    Say(host_, "The file " + FileName(path) + " is not a table file.");
    return false;
  }
  // The titles are printed from the table's texts, so they can be redrawn only after the new
  // content is in.
  ApplyTableFile(*content, Table);
  PrintTableTitles(Table);
  return true;
}

bool QrvTable::SaveFile(const std::string& path) {
  std::string error;
  if (WriteTable(path, Table, error)) return true;
  Say(host_, "The table cannot be saved as " + FileName(path) + ":\r\n" + error);
  return false;
}

std::string QrvTable::BlockText() const {
  // The selection may run upwards or to the left, so its ends are put in order first: rows 5 to 2
  // become 2 to 5. The loops below also stop at the grid's edge when the selection reaches past
  // it.
  const int r1 = std::min(Table.SelStartRow, Table.SelEndRow);
  const int r2 = std::max(Table.SelStartRow, Table.SelEndRow);
  const int c1 = std::min(Table.SelStartCol, Table.SelEndCol);
  const int c2 = std::max(Table.SelStartCol, Table.SelEndCol);
  std::string text;
  for (int r = r1; r <= r2 && r < Table.Rows(); ++r) {
    if (r > r1) text += '\r';
    for (int c = c1; c <= c2 && c < Table.Cols(); ++c) {
      if (c > c1) text += '\t';
      text += Table.Cell(r, c);
    }
  }
  return text;
}

std::string QrvTable::CopyText() const {
  std::string text;
  for (char ch : BlockText()) {
    if (ch == '\r')
      text += "\r\n";
    else
      text += ch;
  }
  return text;
}

std::string QrvTable::CopyCsv() const {
  return BlockCsvText(Table, std::min(Table.SelStartRow, Table.SelEndRow),
                      std::max(Table.SelStartRow, Table.SelEndRow),
                      std::min(Table.SelStartCol, Table.SelEndCol),
                      std::max(Table.SelStartCol, Table.SelEndCol));
}

void QrvTable::CutterClick() {
  host_.SetClipboardTable(CopyText(), CopyCsv());
}

void QrvTable::PrntClick() {
  host_.PrintWindow(WindowId::Table);
}

void QrvTable::FlipPanelClick() {
  calc_.EndReplay();
  host_.ShowWindow(WindowId::Panel);
}

}  // namespace qrv
