// Every window keeps the frame its layout gives it: none offers a maximise button or stays
// maximised when a window manager (or Qt's own Wayland title bar) maximises it; the fixed
// windows cannot be resized, the chart and table windows can.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "formulas/panel.h"
#include "shell/about_window.h"
#include "shell/chart_window.h"
#include "shell/panel_window.h"
#include "shell/plotter_window.h"
#include "shell/table_window.h"
#include "support/scripted_host.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

TEST(WindowFrames, NoWindowIsMaximisedAndOnlyTheDataWindowsResize) {
  test::ScriptedHost host;
  Panel panel{&host};
  QTemporaryDir dir;
  const DataFolders folders = FindDataFolders(QRV_DATA_DIR, dir.path().toStdString());
  panel.Load(folders);
  TableData table;
  PointerFigure figure;
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
    bool fixed;
  };
  const Case cases[] = {
      {"main", [&]() -> QWidget* { return new PanelWindow(panel); }, true},
      {"plotter",
       [&]() -> QWidget* { return new PlotterWindow(panel.Calc, figure, host, folders); },
       true},
      {"about", [&]() -> QWidget* { return new AboutWindow(&host); }, true},
      {"chart", [&]() -> QWidget* { return new ChartWindow(panel, host); }, false},
      {"table", [&]() -> QWidget* { return new TableWindow(table, panel, host); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> w(c.make());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Customised, so that Qt adds no default buttons (the maximise button among them).
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.fixed);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QSize shown = w->size();
    w->setWindowState(Qt::WindowMaximized);
    QTest::qWait(20);
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w->size(), shown);
  }
}

}  // namespace
}  // namespace qrv::shell
