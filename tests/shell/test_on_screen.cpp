// Windows placed by their layout are kept on a screen too small for the place at the zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "formulas/panel.h"
#include "shell/on_screen.h"
#include "shell/panel_window.h"
#include "toolkit/toolkit.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

TEST(OnScreen, AWindowIsMovedInOnlyAsFarAsNeeded) {
  const QRect screen(0, 0, 1366, 768);
  struct Case {
    QRect window;
    QPoint expected;
  } cases[] = {
      {{90, 138, 514, 354}, {90, 138}},     // fits: stays
      {{90, 138, 1029, 707}, {90, 61}},     // past the bottom: up just enough
      {{1000, 100, 500, 300}, {866, 100}},  // past the right edge
      {{-40, -10, 300, 200}, {0, 0}},       // past the top-left
      {{90, 165, 994, 845}, {90, 0}},       // taller than the screen: its top stays on it
      {{90, 100, 1400, 300}, {0, 100}},     // wider than the screen: its left edge stays on it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceOnScreen(c.window, screen), c.expected)
        << c.window.x() << "," << c.window.y() << " " << c.window.width() << "x"
        << c.window.height();
  }
  // A screen that does not start at the origin (a second monitor, a panel at the top).
  EXPECT_EQ(PlaceOnScreen({1800, 10, 500, 300}, {1366, 32, 1920, 1048}), QPoint(1800, 32));
}

// The calculator at zoom 1.5 is placed by its layout past the bottom of an 800 x 600 screen (Qt's
// offscreen one); shown with the program's filter, it lies wholly on it.
TEST(OnScreen, TheZoomedCalculatorIsShownOnTheScreen) {
  SetZoom(1.5);
  qrv::test::ScriptedHost host;
  Panel panel(&host);
  PanelWindow window(panel);
  const QRect available = window.screen()->availableGeometry();
  ASSERT_FALSE(available.contains(window.frameGeometry()));
  KeepWindowsOnScreen keep;
  qApp->installEventFilter(&keep);
  window.show();
  qApp->removeEventFilter(&keep);
  EXPECT_TRUE(available.contains(window.frameGeometry()))
      << window.frameGeometry().x() << "," << window.frameGeometry().y();
  window.hide();
  SetZoom(1);
}

}  // namespace
}  // namespace qrv::shell
