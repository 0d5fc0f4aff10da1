/*
 * Builds the chart and table windows on first need and lets the host reach them by id. The
 * constructor registers two callbacks for each window and sets the main window's chart and table
 * hooks; both paths end in Chart() or Table(), which construct once and then return the kept
 * window. Both windows are built on the same panel and host, and the table also on data_, so these
 * must outlive them.
 */
#include "shell/data_windows.h"

#include "shell/chart_window.h"
#include "shell/panel_window.h"
#include "shell/qt_host.h"
#include "shell/table_window.h"
#include "toolkit/fonts.h"

namespace qrv::shell {

// Pointers to members let one body serve both windows. Hiding looks at `built` alone, so it does
// not construct a window just to hide it, while showing and asking go through `build`.
template <typename W>
void DataWindows::Register(WindowId id, std::unique_ptr<W> DataWindows::*built,
                           W& (DataWindows::*build)()) {
  host_.RegisterWindow(
      id,
      [this, built, build](bool show) {
        if (show)
          Show((this->*build)());
        else if (this->*built)
          (this->*built)->hide();
      },
      [this, build]() -> QWidget* { return &(this->*build)(); });
}

DataWindows::DataWindows(Panel& panel, QtHost& host, PanelWindow& window)
    : panel_(panel), host_(host) {
  Register(WindowId::Chart, &DataWindows::chart_, &DataWindows::Chart);
  Register(WindowId::Table, &DataWindows::table_, &DataWindows::Table);
  window.OnShowChart = [this, &window] {
    window.FocusEquals();
    Chart().ShowChart();
    window.Mirror();
  };
  window.OnShowTable = [this, &window] {
    window.FocusEquals();
    Table().ShowTable();
    window.Mirror();
  };
}

DataWindows::~DataWindows() {
  // Anything the host is asked after this finds no window rather than a deleted one.
  host_.RegisterWindow(WindowId::Chart, std::function<void(bool)>{});
  host_.RegisterWindow(WindowId::Table, std::function<void(bool)>{});
}

// As the host shows a window of its own: raised and active.
void DataWindows::Show(QWidget& w) {
  w.show();
  w.raise();
  w.activateWindow();
}

ChartWindow& DataWindows::Chart() {
  if (!chart_) {
    const LayoutFontWhileBuilding layoutFont;
    chart_ = std::make_unique<ChartWindow>(panel_, host_);
  }
  return *chart_;
}

TableWindow& DataWindows::Table() {
  if (!table_) {
    const LayoutFontWhileBuilding layoutFont;
    table_ = std::make_unique<TableWindow>(data_, panel_, host_);
  }
  return *table_;
}

bool DataWindows::OpenTableFile(const std::string& path) {
  TableWindow& table = Table();
  if (!table.Logic().LoadFile(path)) return false;
  table.Mirror();
  Show(table);
  return true;
}

}  // namespace qrv::shell
