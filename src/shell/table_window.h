// The table window "Quorvance Table": the three title pictures, the grid WriteArea the main
// window fills, the row and column spin buttons with their captions, and the command strip.
#pragma once

#include <QWidget>
#include <memory>

#include "datawin/qrv_table.h"
#include "datawin/table_data.h"

class QLabel;

namespace qrv {
class Panel;
}

namespace qrv::shell {

class CommandStrip;
class Grid;
class PictureBox;
class SpinButton;

class TableWindow : public QWidget {
  Q_OBJECT
 public:
  // Created hidden the first time it is needed and kept for the rest of the run; the table's
  // title pictures become this window's. DataWindows registers it with the desktop's host as
  // WindowId::Table.
  TableWindow(TableData& table, Panel& panel, Host& host, QWidget* parent = nullptr);
  ~TableWindow() override;

  // The main window's ShowTable: fills the grid with the selected formula over the x and y
  // ranges.
  void ShowTable();
  // Copies the table's state into the widgets (after anything changed it from outside).
  void Mirror();

  PictureBox* TableTitle() { return tableTitle_; }
  PictureBox* XAxisName() { return xAxisName_; }
  PictureBox* YAxisName() { return yAxisName_; }
  Grid* WriteArea() { return writeArea_; }
  QLabel* NoRos() { return noRos_; }
  QLabel* NoCols() { return noCols_; }
  SpinButton* RowSpin() { return rowSpin_; }
  SpinButton* ColumnSpin() { return columnSpin_; }
  CommandStrip* Strip() { return strip_; }
  QrvTable& Logic() { return *logic_; }

 private:
  void Build();
  void Handle(void (QrvTable::*handler)());
  void TakeSelection();

  TableData& table_;
  Panel& panel_;
  Host& host_;
  PictureBox *tableTitle_ = nullptr, *xAxisName_ = nullptr, *yAxisName_ = nullptr;
  Grid* writeArea_ = nullptr;
  QLabel *noRos_ = nullptr, *noCols_ = nullptr;
  SpinButton *rowSpin_ = nullptr, *columnSpin_ = nullptr;
  CommandStrip* strip_ = nullptr;
  std::unique_ptr<QrvTable> logic_;
  int shownVersion_ = -1;
};

}  // namespace qrv::shell
