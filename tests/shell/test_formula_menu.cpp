// The FORMULA list's context menu on Qt's offscreen platform: opened by the mouse, the Menu key
// and Shift+F10 on the list and its name field, its entries enabled by the choice, and Edit...
// opening the editor whose Save stores the mended text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "calc/keys.h"
#include "formulas/formula_text.h"
#include "shell/formula_editor.h"
#include "shell/panel_window.h"
#include "shown_panel.h"
#include "support/learned_fixtures.h"
#include "support/scripted_host.h"
#include "toolkit/choice_list.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

// Opens the context menu of the formula list by sending events straight to the widgets, then
// checks its entries and the editor behind Edit. The fixture shows a loaded window and teaches the
// panel one formula, which becomes Learned[0] and stands at index kBuiltinCount in the list, after
// the built-in ones. Tests that set the panel's choice directly call Mirror before they use the
// window, so that the widgets show the panel's state. Messages to the user end up in
// host.Conversations, which starts each test empty.
class FormulaMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetZoom(1);
    ASSERT_TRUE(dir.isValid());
    folders = FoldersIn(dir);
    panel = std::make_unique<Panel>(&host);
    window = std::make_unique<PanelWindow>(*panel);
    ShowAndLoad(*window, folders);
    // Learned so that the later tests have a formula to copy and edit; its second key, the
    // multiplication, is the one found at Keys[2] below.
    test::LearnOne(*panel, "Area", {key::kParam1, key::kMultiply, key::kParam1 + 1, key::kEquals});
    window->Mirror();
    host.Conversations.clear();
  }
  // Sends the event and returns the menu it opened, or null if none is visible. Menus left from
  // earlier calls are deleted first, so an old one can't be taken for the new one; pointers from
  // an earlier Open are dead after that. The search covers only direct children of the window, so
  // a menu with another parent would not be found.
  QMenu* Open(QWidget* target, QEvent* e) {
    for (QMenu* old : window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
    QCoreApplication::sendEvent(target, e);
    QMenu* shown = nullptr;
    for (QMenu* m : window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (m->isVisible()) shown = m;
    }
    return shown;
  }
  static QStringList Texts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions()) {
      // Separators are left out, so the expected lists hold just the entries with a caption.
      if (!a->isSeparator()) texts << a->text();
    }
    return texts;
  }
  // The text must match exactly, with the & of the shortcut letter and the single ellipsis
  // character. Without a match the result is null, which the tests dereference unchecked, so a
  // renamed entry has to be renamed here too.
  static QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }

  QTemporaryDir dir;
  DataFolders folders;
  test::ScriptedHost host;
  // The panel holds the host's address and the window refers to the panel, so the window is
  // declared last and destroyed first.
  std::unique_ptr<Panel> panel;
  std::unique_ptr<PanelWindow> window;
};

TEST_F(FormulaMenuTest, OpensFromTheMouseTheMenuKeyAndShiftF10) {
  ChoiceList* list = window->CalcList();
  // The name field is a widget of its own inside the list and receives its own events, so both are
  // tried with each of the three events: six openings in all.
  for (QWidget* target : {static_cast<QWidget*>(list), static_cast<QWidget*>(list->lineEdit())}) {
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              target->mapToGlobal(QPoint(0, 0)));
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    for (QEvent* e : std::initializer_list<QEvent*>{&mouse, &menuKey, &shiftF10}) {
      QMenu* menu = Open(target, e);
      ASSERT_NE(menu, nullptr) << e->type();
      EXPECT_EQ(menu->accessibleName(), "Formula menu");
      EXPECT_EQ(Texts(menu), (QStringList{"&Copy as text", "&Paste formula", "&Export\u2026",
                                          "&Import\u2026", "E&dit\u2026", "Name &field"}));
      menu->close();
    }
  }
  EXPECT_NE(list->toolTip().indexOf("Shift+F10"), -1);
}

TEST_F(FormulaMenuTest, EntriesFollowTheChoice) {
  const struct {
    int Index;
    bool Chosen;
  } cases[] = {{-1, false}, {1, false}, {kBuiltinCount, true}};
  // -1 is no choice, 1 a built-in formula and kBuiltinCount the first learned one; only the last
  // can be copied or edited.
  for (const auto& c : cases) {
    panel->CalcListIndex = c.Index;
    window->Mirror();
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = Open(window->CalcList(), &shiftF10);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entry(menu, "&Copy as text")->isEnabled(), c.Chosen) << c.Index;
    EXPECT_EQ(Entry(menu, "E&dit\u2026")->isEnabled(), c.Chosen) << c.Index;
    EXPECT_TRUE(Entry(menu, "&Paste formula")->isEnabled());
    EXPECT_TRUE(Entry(menu, "&Export\u2026")->isEnabled());  // there is a learned formula
    if (!c.Chosen) {
      // A disabled entry must carry a tooltip.
      EXPECT_FALSE(Entry(menu, "&Copy as text")->toolTip().isEmpty());
    } else {
      Entry(menu, "&Copy as text")->trigger();
      EXPECT_EQ(host.Clipboard, FormulaText(panel->Learned[0]));
    }
    menu->close();
  }
}

TEST_F(FormulaMenuTest, EditOpensTheEditorAndSaveStoresTheMendedText) {
  panel->CalcListIndex = kBuiltinCount;
  panel->CalcListClick();
  window->Mirror();
  window->EditFormula();
  auto* editor = qobject_cast<FormulaEditor*>(window->FormulaEditorWindow());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(QFontInfo(editor->Text()->font()).fixedPitch());
  EXPECT_EQ(editor->Text()->accessibleName(), "formula text");
  EXPECT_EQ(editor->Text()->toPlainText().toStdString(), FormulaText(panel->Learned[0]));

  // A problem keeps the editor open and the formula as it was.
  editor->Text()->setPlainText(editor->Text()->toPlainText().replace("  *", "  times"));
  editor->SaveButton()->click();
  EXPECT_TRUE(editor->isVisible());
  // SetUp emptied the conversations, so this one message comes from the refused Save.
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(panel->Learned[0].Keys[2], key::kMultiply);

  // The refused text is still in the editor, so the replacement starts from "times", not from the
  // original sign.
  editor->Text()->setPlainText(editor->Text()->toPlainText().replace("  times", "  +"));
  editor->SaveButton()->click();
  // The editor may be gone or merely hidden after a good Save; either counts as closed.
  EXPECT_TRUE(window->FormulaEditorWindow() == nullptr ||
              !window->FormulaEditorWindow()->isVisible());
  // The change lands in the same record, and the list still has that formula chosen.
  EXPECT_EQ(panel->Learned[0].Keys[2], key::kAdd);
  EXPECT_EQ(window->CalcList()->currentIndex(), kBuiltinCount);
}

}  // namespace
}  // namespace qrv::shell
