// The table window's logic: the grid's size through the two spin buttons, Save and Load of
// table files, Copy of the selected block, Print, and the way back to the calculator.
#pragma once

#include <string>

#include "base/host.h"
#include "calc/calculator.h"
#include "datawin/table_data.h"

namespace qrv {

class QrvTable {
 public:
  // calc is the main window's calculator, whose ReplayPrepared the Panel button clears.
  QrvTable(TableData& table, Calculator& calc, Host& host);

  TableData& Table;

  void ColumnSpinUp();
  void ColumnSpinDown();
  void RowSpinUp();
  void RowSpinDown();
  void TableLoadClick();
  void TableSaveClick();
  void CutterClick();  // after the window set the current cell and the selection
  void PrntClick();
  void FlipPanelClick();

  // The selected block as the grid gives it: tabs between cells, carriage returns between rows.
  std::string BlockText() const;
  // What Copy puts on the clipboard: the block as a rectangle, tabs between cells and CR LF
  // between rows, so a spreadsheet or a text editor pastes the same block.
  std::string CopyText() const;
  // The same block as CSV, which Copy puts beside it for programs that take text/csv.
  std::string CopyCsv() const;

  // Load and Save without their dialogs; problems are told through the message dialog.
  bool LoadFile(const std::string& path);
  bool SaveFile(const std::string& path);

 private:
  void ShowCounts();

  Calculator& calc_;
  Host& host_;
};

// The dialogs of Load and Save.
FileDialogSettings TableLoadDialog();
FileDialogSettings TableSaveDialog();

}  // namespace qrv
