// The Solve button's context menu on Qt's offscreen platform: opened by the mouse, the Menu
// key and Shift+F10, disabled with its reason without an x mark, and its entry wired.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "shell/panel_window.h"
#include "shown_panel.h"
#include "toolkit/push_button.h"
#include "toolkit/toolkit.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

// The scripted host, telling when a message is asked for.
class WatchingHost : public qrv::test::ScriptedHost {
 public:
  // May be left empty. It runs before the scripted reply is made, so a callback sees the window as
  // it stands at the moment the message is asked for.
  std::function<void()> OnConverse;
  ConvAnswer Converse(const ConvRequest& request) override {
    if (OnConverse) OnConverse();
    return ScriptedHost::Converse(request);
  }
};

class SolveMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetZoom(1);
    ASSERT_TRUE(dir.isValid());
    folders = FoldersIn(dir);
    panel = std::make_unique<Panel>(&host);
    window = std::make_unique<PanelWindow>(*panel);
    ShowAndLoad(*window, folders);
    // Messages raised while loading are dropped, so a test that counts conversations sees its own
    // and no others.
    host.Conversations.clear();
  }
  // The menu the last opening showed; each opening makes a new one.
  QMenu* Open(QEvent* e) {
    // Menus are children of the window, so old ones must go before the count below can mean
    // anything. findChildren returns a list of its own, which makes deleting during the loop
    // harmless.
    for (QMenu* old : window->findChildren<QMenu*>()) delete old;
    // sendEvent delivers at once, so the menu is already a child of the window when this returns.
    QCoreApplication::sendEvent(window->Solve(), e);
    const auto menus = window->findChildren<QMenu*>();
    // Null stands for no menu, several menus or a hidden one, so callers assert on the pointer
    // before using it.
    return menus.size() == 1 && menus.front()->isVisible() ? menus.front() : nullptr;
  }

  // Order matters: the panel takes the host's address and the window refers to the panel, and
  // destruction in reverse order takes the window down first.
  QTemporaryDir dir;
  DataFolders folders;
  WatchingHost host;
  std::unique_ptr<Panel> panel;
  std::unique_ptr<PanelWindow> window;
};

TEST_F(SolveMenuTest, OpensFromTheMouseTheMenuKeyAndShiftF10) {
  QWidget* solve = window->Solve();
  QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 5), solve->mapToGlobal(QPoint(5, 5)));
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                            window->Solve()->mapToGlobal(QPoint(0, 0)));
  QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  for (QEvent* e : std::initializer_list<QEvent*>{&mouse, &menuKey, &shiftF10}) {
    QMenu* menu = Open(e);
    ASSERT_NE(menu, nullptr) << e->type();
    EXPECT_EQ(menu->accessibleName(), "Solve menu");
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* forX = menu->actions().front();
    EXPECT_EQ(forX->text(), "Solve for x");
    EXPECT_FALSE(forX->isEnabled());  // no formula yet
    EXPECT_EQ(forX->toolTip(), "Choose a formula first");
    menu->close();
  }
  EXPECT_NE(solve->toolTip().indexOf("Solve for x"), -1);
}

TEST_F(SolveMenuTest, TabReachesTheSolveButton) {
  window->FocusEquals();
  bool reached = false;
  // The limit turns an unreachable button into a failed test instead of an endless loop. Focus is
  // read anew on each pass, because each Tab must go to the widget that holds it by then.
  for (int i = 0; i < 300 && !reached; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(focus, &tab);
    reached = QApplication::focusWidget() == window->Solve();
  }
  EXPECT_TRUE(reached);
}

TEST_F(SolveMenuTest, SolvesForTheXRowAndShowsTheRootBeforeTheMessage) {
  window->CalcList()->setCurrentIndex(7);
  panel->CalcListIndex = 7;
  panel->CalcListClick();
  window->Mirror();
  panel->Calc.Bay.SetParam(0, "1");
  // 720 is the far end of the second row's range, which the message below reports as "from 0 to
  // 720".
  panel->Calc.Bay.SetParamTo(1, "720");
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                        window->Solve()->mapToGlobal(QPoint(0, 0)));
  QMenu* menu = Open(&key);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->actions().front()->isEnabled());
  EXPECT_NE(menu->actions().front()->toolTip().indexOf("as x"), -1);
  menu->close();

  // Between the disabled entry above and the enabled one below, two things change: the second row
  // is picked with the left button, and .5 is pasted as the value to reach.
  panel->AxisSelectMouseDown(1, kLeftButton);
  panel->Calc.PasteText(".5");
  window->Mirror();
  // Open deletes the earlier menu, so its pointer and its actions are dead from here on and the
  // action is fetched again.
  menu = Open(&key);
  ASSERT_NE(menu, nullptr);
  QAction* forX = menu->actions().front();
  ASSERT_TRUE(forX->isEnabled());
  // What the row box shows when the message is asked for.
  QString shownDuringMessage;
  // Reading the box inside the callback is what proves the order; a look after the trigger would
  // pass even if the root appeared only once the message was answered.
  host.OnConverse = [&] { shownDuringMessage = window->Param(1)->text(); };
  forX->trigger();
  EXPECT_EQ(shownDuringMessage, " 30");
  EXPECT_EQ(window->Param(1)->text(), " 30");
  ASSERT_EQ(host.Conversations.size(), 1u);
  // A sine of .5 falls at 30 and 150 degrees, and again 360 further on at 390 and 510, all within
  // 720. The first of them is the one put in the row.
  EXPECT_EQ(host.Conversations.back().Message,
            "Angle from 0 to 720 gives .5 at 4 values:\r\n30\r\n150\r\n390\r\n510");
}

}  // namespace
}  // namespace qrv::shell
