// The chart and table windows as the start-up wires them: built the first time anything needs
// them, kept with what they show once built.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "formulas/panel.h"
#include "shell/chart_window.h"
#include "shell/data_windows.h"
#include "shell/panel_window.h"
#include "shell/qt_host.h"
#include "shell/table_window.h"
#include "toolkit/grid.h"
#include "toolkit/picture_box.h"
#include "support/parabolic_range.h"

namespace qrv::shell {
namespace {

// Drives a real panel, host and main window to check when DataWindows creates the chart and table,
// and what they hold afterwards. Each test makes its own DataWindows over the fixture's objects,
// reaches the windows through the host by WindowId or through the main window's handlers, and
// reads BuiltChart and BuiltTable to see whether one exists, null meaning not yet built. The
// fixture loads its data and registers the main window before that.
class DataWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolders f;
    f.ProgramFolder = f.WriteFolder = dir.path().toStdString();
    panel.Load(f);
    host.RegisterWindow(WindowId::Panel, &window);
  }
  // One formula over an x range (and a y range for the table).
  void SelectParabolic() { test::ChooseParabolicOverBothAxes(panel); }

  // Declaration order matters: panel takes the host's address and window takes panel, so they are
  // destroyed in reverse, window first and the folder last.
  QTemporaryDir dir;
  QtHost host;
  Panel panel{&host};
  PanelWindow window{panel};
};

TEST_F(DataWindowsTest, NeitherIsBuiltUntilNeededAndHidingOneNotYetBuiltBuildsNothing) {
  DataWindows data(panel, host, window);
  EXPECT_EQ(data.BuiltChart(), nullptr);
  EXPECT_EQ(data.BuiltTable(), nullptr);
  host.HideWindow(WindowId::Chart);
  host.HideWindow(WindowId::Table);
  EXPECT_EQ(data.BuiltChart(), nullptr);
  EXPECT_EQ(data.BuiltTable(), nullptr);
  // What Print and Copy ask for is there, built hidden.
  QWidget* table = host.Window(WindowId::Table);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table, data.BuiltTable());
  EXPECT_FALSE(table->isVisible());
  EXPECT_EQ(data.BuiltChart(), nullptr);
}

TEST_F(DataWindowsTest, ShowingARangeBuildsTheWindowWhichKeepsItsPictureWhenHiddenAndShown) {
  DataWindows data(panel, host, window);
  SelectParabolic();
  window.OnShowChart();
  ChartWindow* chart = data.BuiltChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(host.Window(WindowId::Chart), chart);
  // copy() gives the picture its own pixels, so the later comparison is against the chart as first
  // drawn, whatever is painted on the canvas since.
  const QImage drawn = chart->ChartAreaCanvas().Image().copy();
  int curve = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (QColor(drawn.pixel(x, y)) == QColor(0, 255, 0)) ++curve;
  EXPECT_GT(curve, 100);
  host.HideWindow(WindowId::Chart);
  EXPECT_FALSE(chart->isVisible());
  host.ShowWindow(WindowId::Chart);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(data.BuiltChart(), chart);
  EXPECT_EQ(chart->ChartAreaCanvas().Image(), drawn);

  window.OnShowTable();
  TableWindow* table = data.BuiltTable();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  host.HideWindow(WindowId::Table);
  host.ShowWindow(WindowId::Table);
  EXPECT_EQ(data.BuiltTable(), table);
  EXPECT_EQ(table->WriteArea()->Rows(), 23);
  EXPECT_EQ(table->WriteArea()->Cols(), 13);
  // Columns count from 0, so 12 is the last of the 13.
  EXPECT_EQ(table->WriteArea()->Text(0, 12), "11");
}

TEST_F(DataWindowsTest, OnceGoneTheHostFindsNoWindow) {
  {
    // The inner block ends the life of data while the host lives on. The show and hide calls after
    // it have no expectation: they only have to return with no window there.
    DataWindows data(panel, host, window);
    data.Chart();
    data.Table();
  }
  EXPECT_EQ(host.Window(WindowId::Chart), nullptr);
  EXPECT_EQ(host.Window(WindowId::Table), nullptr);
  host.ShowWindow(WindowId::Chart);
  host.HideWindow(WindowId::Table);
}

}  // namespace
}  // namespace qrv::shell
