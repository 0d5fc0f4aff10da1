// The chart and table windows: hidden until the main window shows a range in them, so each is
// built the first time anything needs it and then kept, with what it shows, for the rest of the
// run. The main window's first frame does not wait for them.
#pragma once

#include <memory>
#include <string>

#include "base/host.h"
#include "datawin/table_data.h"

class QWidget;

namespace qrv {
class Panel;
}

namespace qrv::shell {

class ChartWindow;
class PanelWindow;
class QtHost;
class TableWindow;

class DataWindows {
 public:
  // Registers both with the host, which builds a window when it is shown, hidden, printed or
  // asked for; hooks the main window's ShowChart and ShowTable to them.
  DataWindows(Panel& panel, QtHost& host, PanelWindow& window);
  // The windows go before the logic they mirror: keep this below the panel and its window.
  ~DataWindows();

  // Built on the first call.
  ChartWindow& Chart();
  TableWindow& Table();

  // Null until built.
  ChartWindow* BuiltChart() const { return chart_.get(); }
  TableWindow* BuiltTable() const { return table_.get(); }

  const TableData& Data() const { return data_; }

  // Loads a table file into the table window and shows it; a file that cannot be loaded is
  // told as the window's Load tells it, and the window stays hidden.
  bool OpenTableFile(const std::string& path);

 private:
  static void Show(QWidget& w);
  // Registers one window with the host: shown (built first), hidden (only if built), or asked
  // for (built hidden).
  template <typename W>
  void Register(WindowId id, std::unique_ptr<W> DataWindows::*built, W& (DataWindows::*build)());

  Panel& panel_;
  QtHost& host_;
  TableData data_;
  std::unique_ptr<ChartWindow> chart_;
  std::unique_ptr<TableWindow> table_;
};

}  // namespace qrv::shell
