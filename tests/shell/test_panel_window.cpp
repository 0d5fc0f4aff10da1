// The main window on Qt's offscreen platform: its start-up state, and that clicks and typing
// reach the calculator and its state comes back into the widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <new>

#include "mouse.h"
#include "shell/panel_window.h"
#include "shown_panel.h"
#include "shell/plotter_window.h"
#include "toolkit/picture_box.h"
#include "toolkit/toolkit.h"
#include "support/decimal_comma_locale.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

// The scripted host, knowing the window under test.
class FocusHost : public qrv::test::ScriptedHost {
 public:
  PanelWindow* Window = nullptr;
};

// A keystroke to whatever has the keyboard focus, as the keyboard delivers it.
void Type(const QString& keys) {
  for (QChar c : keys) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    const int key = c == QChar(13) ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    const QString text = c == '\r' ? QStringLiteral("\r") : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
  }
}

// A key as the keyboard delivers it to the focused control, shortcuts included.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key, modifiers);
}

class PanelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetZoom(1);
    ASSERT_TRUE(dir.isValid());
    folders = FoldersIn(dir);
    panel = std::make_unique<Panel>(&host);
    window = std::make_unique<PanelWindow>(*panel);
    host.Window = window.get();
    window->OnOffSwitch = [this] { ++offSwitches; };
    ShowAndLoad(*window, folders);
  }
  void TearDown() override {
    host.Window = nullptr;
    window.reset();
  }
  // What the readout shows, as the calculator last drew it.
  std::string Display() const { return panel->Calc.LastReadoutText; }
  void ClickKeys(std::initializer_list<int> keys) {
    for (int k : keys) Click(window->Button(k));
  }

  QTemporaryDir dir;
  DataFolders folders;
  FocusHost host;
  std::unique_ptr<Panel> panel;
  std::unique_ptr<PanelWindow> window;
  int offSwitches = 0;
};

TEST_F(PanelWindowTest, StartUpState) {
  for (int k = 10; k <= 15; ++k) EXPECT_FALSE(window->Button(k)->isEnabled()) << k;
  for (int k : {0, 1, 2, 9, 16, 17, 18}) EXPECT_TRUE(window->Button(k)->isEnabled()) << k;
  // Key 17 in its ALG shape.
  EXPECT_EQ(window->Button(17)->text(), "=");
  EXPECT_EQ(window->Button(17)->geometry(), TwipsRect(120, 1800, 612, 252));
  EXPECT_TRUE(window->Button(17)->IsDefault());
  EXPECT_TRUE(window->Button(17)->hasFocus());
  EXPECT_TRUE(window->Notation(1)->isChecked());
  EXPECT_FALSE(window->Notation(0)->isChecked());
  EXPECT_TRUE(window->AngleUnit(0)->isChecked());
  EXPECT_TRUE(window->NumBase(1)->isChecked());
  EXPECT_EQ(window->ActiveBase()->text(), "Base 10");
  EXPECT_FALSE(window->CurRound()->isChecked());
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(window->Param(k)->text(), "0");
    EXPECT_EQ(window->ParamTo(k)->text(), "0");
    EXPECT_EQ(window->AxisSelect(k)->text(), "---");
  }
  EXPECT_EQ(Display(), "0.");
  EXPECT_EQ(window->CalcList()->count(), 12);
  EXPECT_EQ(window->MemSlot()->text(), "M1");
  EXPECT_EQ(window->windowTitle(), "Velmora Quorvance 4");
  EXPECT_EQ(window->size(), TwipsRect(0, 0, 7716, 5304).size());
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  // The readout's picture is drawn in the lit segment colour on its dark ground.
  const QImage& readout = window->Readout()->Canvas().Image();
  bool lit = false;
  for (int y = 0; y < readout.height() && !lit; ++y)
    for (int x = 0; x < readout.width() && !lit; ++x)
      lit = readout.pixelColor(x, y) == QColor(64, 255, 64);
  EXPECT_TRUE(lit);
}

TEST_F(PanelWindowTest, TypedAndClickedCalculationsReachTheSameDisplay) {
  Type("12*3-4\r");  // Enter in ALG is the + key
  const std::string typed = Display();
  const std::string typedTape = window->FormulaHistory()->toPlainText().toStdString();
  Click(window->ClearAll());
  ClickKeys({1, 2, 20, 3, 19, 4, 18});
  EXPECT_EQ(Display(), typed);
  EXPECT_EQ(Display(), "32");
  EXPECT_EQ(window->FormulaHistory()->toPlainText().toStdString(), typedTape);
  EXPECT_EQ(typedTape, "1 2 [X] 3 [-] 4 +");
  // After every click the focus is back on key 17, so typing goes on to the keypad.
  EXPECT_TRUE(window->Button(17)->hasFocus());
  Type("1\r");
  EXPECT_EQ(Display(), "33");
}

TEST_F(PanelWindowTest, EnterInAlgAddsOncePerKeystroke) {
  Type("5+2");
  Type("\r");
  EXPECT_EQ(Display(), "7");
  Type("\r");  // adds the 7 shown to the 7 held: one addition, not two
  EXPECT_EQ(Display(), "14");
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "5 + 2 + +");
}

TEST_F(PanelWindowTest, SpaceAndLowerCaseLettersDoNothing) {
  Type("7 a");
  EXPECT_EQ(Display(), "7");
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "7");
}

TEST_F(PanelWindowTest, NotationSwitchMovesKey17AndDisablesKey18) {
  Click(window->Notation(0));
  EXPECT_EQ(window->Button(17)->text(), "Enter");
  EXPECT_EQ(window->Button(17)->geometry(), TwipsRect(120, 1560, 612, 492));
  EXPECT_FALSE(window->Button(18)->isEnabled());
  EXPECT_TRUE(window->Button(17)->hasFocus());
  Type("5\r3\r");
  EXPECT_EQ(Display(), "8");
  Click(window->Notation(1));
  EXPECT_EQ(window->Button(17)->text(), "=");
  EXPECT_EQ(window->Button(17)->geometry(), TwipsRect(120, 1800, 612, 252));
  EXPECT_TRUE(window->Button(18)->isEnabled());
}

TEST_F(PanelWindowTest, BaseChangeDisablesTheDigitsAboveTheBase) {
  struct Case {
    int index;
    int base;
  };
  for (const Case c : {Case{2, 8}, Case{0, 16}, Case{3, 2}, Case{1, 10}}) {
    Click(window->NumBase(c.index));
    EXPECT_EQ(window->ActiveBase()->text().toStdString(), "Base " + std::to_string(c.base));
    EXPECT_TRUE(window->NumBase(c.index)->isChecked());
    for (int k = 2; k <= 15; ++k)
      EXPECT_EQ(window->Button(k)->isEnabled(), k < c.base) << "base " << c.base << " key " << k;
    for (int k : {0, 1, 16}) EXPECT_TRUE(window->Button(k)->isEnabled());
  }
  // A disabled key responds neither to a click nor to its character.
  Click(window->NumBase(2));  // base 8
  Click(window->Button(9));
  Type("8");
  Type("7");
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "7");
}

TEST_F(PanelWindowTest, ClearKeysAndDimming) {
  Type("9/0\r");
  EXPECT_EQ(Display(), "Error");
  Click(window->ClearEntry());
  EXPECT_EQ(Display(), "0");
  Type("5");
  Click(window->ClearAll());
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "");
  EXPECT_EQ(Display(), "0");

  const Color back = window->Readout()->Canvas().BackColor();
  DoubleClick(window->Readout());
  EXPECT_NE(window->Readout()->Canvas().BackColor(), back);
  EXPECT_EQ(window->Readout()->Canvas().BackColor(), window->Indicator()->Canvas().BackColor());
  EXPECT_EQ(panel->Calc.SegmentColor, panel->Calc.DimColor);
  DoubleClick(window->Indicator());
  EXPECT_EQ(panel->Calc.SegmentColor, panel->Calc.LitColor);
}

TEST_F(PanelWindowTest, TheBayAndTheListsFollowTheLogic) {
  Type("25");
  Click(window->StoreBank(0));
  EXPECT_EQ(window->Param(0)->text(), "25");
  // What the user types into a box is what the handlers read.
  window->ParamTo(1)->setFocus();
  Type("9");
  EXPECT_EQ(panel->Calc.Bay.ParamTo(1), "09");
  Click(window->Spin1(), Qt::LeftButton, 0.25);  // the left arrow counts down: stays at M1
  EXPECT_EQ(window->MemSlot()->text(), "M1");
  Click(window->Spin1(), Qt::LeftButton, 0.75);
  EXPECT_EQ(window->MemSlot()->text(), "M2");

  window->CalcList()->setCurrentIndex(7);
  emit window->CalcList()->chosen(7);
  EXPECT_EQ(panel->CalcListIndex, 7);
  EXPECT_FALSE(window->ParamText(0)->text().isEmpty());
  EXPECT_EQ(window->ParamText(0)->text().toStdString(), panel->Calc.Bay.ParamText(0));

  EXPECT_EQ(window->Memory()->count(), int(panel->Constants.size()));
  emit window->Memory()->chosen(0);
  EXPECT_EQ(window->MemoryValue()->text().toStdString(), panel->MemoryValueText);
  EXPECT_FALSE(panel->MemoryValueText.empty());
}

// Back in the window after another instance (the command line, say) changed the data files,
// the lists show what the files hold now, before anything is chosen from them.
TEST_F(PanelWindowTest, ActivationShowsTheListsAnotherInstanceChanged) {
  {
    qrv::test::ScriptedHost otherHost;
    Panel other(&otherHost);
    other.Load(folders);
    other.LearnClick();
    for (int k : {key::kParam1, key::kMultiply, 3, key::kEquals}) other.Calc.DispatchKey(k);
    other.CalcListText = "Triple";
    other.LearnClick();
    other.MemoryText = "Elsewhere";
    other.MemoryValueText = "7";
    other.MemoryAddClick();
  }
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window.get(), &activate);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->CalcList()->count(), kBuiltinCount + 1);
  EXPECT_EQ(window->CalcList()->itemText(kBuiltinCount), "Triple");
  ASSERT_EQ(window->Memory()->count(), 4);
  EXPECT_EQ(window->Memory()->itemText(3), "Elsewhere");
  EXPECT_TRUE(host.Conversations.empty());
}

TEST_F(PanelWindowTest, LearnButtonsShowTheirLooks) {
  // As laid out until learn mode first changes them.
  EXPECT_EQ(window->Learn()->Face(), Rgb(0x40, 0x40, 0x40));
  EXPECT_EQ(window->LearnBack()->Face(), Rgb(0x00, 0x80, 0x00));
  EXPECT_EQ(window->Forget()->Face(), Rgb(0x00, 0x00, 0x80));
  EXPECT_EQ(window->ForgetBack()->Face(), Rgb(0x00, 0x00, 0x80));
  const QString idle = window->Learn()->text();
  Click(window->Learn());
  EXPECT_TRUE(panel->LearnMode);
  EXPECT_EQ(window->Learn()->text().toStdString(), panel->LearnLook.Caption);
  EXPECT_NE(window->Learn()->text(), idle);
  EXPECT_EQ(window->LearnBack()->Face(), panel->LearnLook.BackColor);
  EXPECT_EQ(window->Forget()->Face(), panel->ForgetLook.ButtonColor);
  Click(window->Forget());  // abort
  EXPECT_FALSE(panel->LearnMode);
  EXPECT_EQ(window->Learn()->text(), idle);
  // From then on the idle look of learn mode.
  EXPECT_EQ(window->Learn()->Face(), panel->LearnLook.ButtonColor);
  EXPECT_EQ(window->Forget()->Face(), panel->ForgetLook.ButtonColor);
  EXPECT_EQ(window->ForgetBack()->Face(), panel->ForgetLook.BackColor);
  EXPECT_NE(window->Forget()->Face(), Rgb(0x00, 0x00, 0x80));
}

TEST_F(PanelWindowTest, TheWindowManagersCloseActsAsTheOffSwitch) {
  EXPECT_FALSE(window->close());
  EXPECT_EQ(offSwitches, 1);
  Click(window->OffSwitch());
  EXPECT_EQ(offSwitches, 2);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(PanelWindowTest, EachRowOfOptionsHoldsOneChoice) {
  auto checked = [this] {
    std::string s;
    for (int i = 0; i < 3; ++i) s += window->AngleUnit(i)->isChecked() ? '1' : '0';
    s += ' ';
    for (int i = 0; i < 2; ++i) s += window->Notation(i)->isChecked() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(checked(), "100 01");
  Click(window->AngleUnit(2));
  EXPECT_EQ(checked(), "001 01");
  Click(window->AngleUnit(1));
  EXPECT_EQ(checked(), "010 01");
  Click(window->Notation(0));
  EXPECT_EQ(checked(), "010 10");
  Click(window->AngleUnit(0));
  EXPECT_EQ(checked(), "100 10");
  EXPECT_EQ(panel->Calc.AngleUnitIndex, AngleChoice::Degrees);
  EXPECT_EQ(panel->Calc.AlgMode, Notation::Rpn);
}

TEST_F(PanelWindowTest, TheBackspaceKeyTakesBackTheLastDigit) {
  Type("125");
  QWidget* target = QApplication::focusWidget();
  ASSERT_EQ(target, window->Button(17));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
  QCoreApplication::sendEvent(target, &press);
  EXPECT_EQ(Display(), "12");
  Type("+1\r");
  EXPECT_EQ(Display(), "13");
}

TEST_F(PanelWindowTest, AClickThatActivatesTheWindowKeepsItsFocus) {
  QWidget other;
  other.show();
  auto activate = [](QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
  };
  // A click as the platform delivers it: the press gives the box the focus (a synthetic press
  // does not), and the window is activated after it.
  auto clickInactive = [](QWidget* w) {
    Click(w);
    w->setFocus(Qt::MouseFocusReason);
  };
  // Coming back to the window without a click: key 17 takes the focus.
  window->MemoryValue()->setFocus();
  activate(&other);
  activate(window.get());
  EXPECT_TRUE(window->Button(17)->hasFocus());
  // A click into a box of the inactive window: the box keeps it, so typing goes there.
  activate(&other);
  clickInactive(window->MemoryValue());
  activate(window.get());
  EXPECT_TRUE(window->MemoryValue()->hasFocus());
  Type("7");
  EXPECT_EQ(window->MemoryValue()->text(), "7");
  EXPECT_EQ(panel->MemoryValueText, "7");
  // The same for the edit field of a list.
  activate(&other);
  clickInactive(window->CalcList()->lineEdit());
  activate(window.get());
  EXPECT_FALSE(window->Button(17)->hasFocus());
}

TEST_F(PanelWindowTest, TypedNamesAreNotCompletedFromTheLists) {
  // "Si" begins "Simple Sine Wave" and "Pi" is a stored constant: the fields show what was
  // typed, and that is what a Save or an Add takes.
  struct Case {
    QComboBox* list;
    const char* typed;
    std::string* state;
  };
  for (const Case& c : {Case{window->CalcList(), "Si", &panel->CalcListText},
                        Case{window->Memory(), "P", &panel->MemoryText}}) {
    c.list->lineEdit()->setFocus();
    c.list->lineEdit()->clear();
    Type(c.typed);
    EXPECT_EQ(c.list->lineEdit()->text().toStdString(), c.typed);
    EXPECT_EQ(*c.state, c.typed);
  }
}

// Typing a name the lists hold is typing, not choosing: neither leaving the field nor a Save
// or an Add that follows takes the item of that name.
TEST_F(PanelWindowTest, ATypedNameThatSpellsAnItemIsNoChoice) {
  // A click into a box as the platform delivers it: the press gives the box the focus (a
  // synthetic press does not), which leaves the box that had it.
  auto typeInto = [](QWidget* box, const QString& text) {
    if (auto* list = qobject_cast<QComboBox*>(box)) box = list->lineEdit();
    Click(box);
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    Type(text);
  };
  // A built-in formula's name, and then a click into another box.
  typeInto(window->Param(0), "7");
  typeInto(window->ParamTo(0), "9");
  typeInto(window->CalcList(), "Simple Sine Wave");
  typeInto(window->Param(1), "2");
  EXPECT_EQ(panel->CalcListIndex, -1);
  EXPECT_EQ(window->Param(0)->text(), "7");
  EXPECT_EQ(window->ParamTo(0)->text(), "9");
  EXPECT_EQ(window->ParamText(0)->text(), "");
  EXPECT_EQ(window->CalcList()->currentText(), "Simple Sine Wave");

  // A learned formula's name as the name of a new one: the recording keeps its own bay.
  panel->LearnClick();
  for (int k : {key::kParam1, key::kMultiply, 2, key::kEquals}) panel->Calc.DispatchKey(k);
  panel->CalcListText = "Doubler";
  panel->LearnClick();
  Click(window->ClearAll());
  window->Mirror();
  Click(window->Learn());
  ClickKeys({key::kParam1, key::kAdd, key::kParam1 + 1, key::kEquals});
  typeInto(window->Param(0), "3");
  typeInto(window->Param(1), "4");
  typeInto(window->ParamText(0), "First");
  typeInto(window->CalcList(), "Doubler");
  Click(window->Learn());  // Save
  ASSERT_EQ(panel->Learned.size(), 2u);
  const FormulaRecord& saved = panel->Learned.back();
  EXPECT_EQ(saved.FromValues[0], 3);
  EXPECT_EQ(saved.FromValues[1], 4);
  EXPECT_EQ(QString::fromStdString(saved.ParamNames[0]).trimmed(), "First");
  EXPECT_EQ(QString::fromStdString(saved.Name).trimmed(), "Doubler");

  // A stored constant's name: Add takes the typed value with it.
  const std::size_t constants = panel->Constants.size();
  typeInto(window->MemoryValue(), "2.5");
  typeInto(window->Memory(), "Pi");
  Click(window->MemoryAdd());
  ASSERT_EQ(panel->Constants.size(), constants + 1);
  EXPECT_EQ(panel->Constants.back().Value, 2.5);
  EXPECT_EQ(panel->Constants.back().Name, "Pi");

  // The same name, and then the value box: what is typed there stays there.
  Click(window->ClearAll());
  const std::string cleared = Display();
  typeInto(window->Memory(), "Pi");
  typeInto(window->MemoryValue(), "2.5");
  EXPECT_EQ(window->MemoryValue()->text(), "2.5");
  EXPECT_EQ(Display(), cleared);
}

// On the closed lists the arrows show the items one by one and choose none; Enter or Space
// chooses the one shown. Alt+Down opens the list, where Enter, Space or a click chooses.
TEST_F(PanelWindowTest, TheListsAreBrowsedWithoutChoosing) {
  struct Case {
    ChoiceList* list;
    const int* chosen;
  };
  for (const Case& c : {Case{window->CalcList(), &panel->CalcListIndex},
                        Case{window->Memory(), &panel->MemoryIndex}}) {
    SCOPED_TRACE(c.list->accessibleName().toStdString());
    c.list->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    EXPECT_EQ(c.list->currentText(), c.list->itemText(1));
    EXPECT_EQ(*c.chosen, -1);
    EXPECT_TRUE(c.list->hasFocus() || c.list->isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_Return);
    EXPECT_EQ(*c.chosen, 1);
    EXPECT_TRUE(window->Button(key::kEquals)->hasFocus());

    c.list->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Space);
    EXPECT_EQ(*c.chosen, 2);

    // Typed over, the shown item is no longer a choice for Enter or Space.
    c.list->setFocus();
    Press(Qt::Key_Up);
    Type("x");
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    EXPECT_NE(*c.chosen, 1);
    EXPECT_EQ(c.list->currentText(), c.list->itemText(1) + "x ");

    // The open list: Enter, Space and a click on an item choose it.
    for (int way = 0; way < 3; ++way) {
      c.list->setFocus();
      Press(Qt::Key_Down, Qt::AltModifier);
      ASSERT_TRUE(c.list->view()->isVisible());
      QAbstractItemView* view = c.list->view();
      view->setCurrentIndex(view->model()->index(way, 0));
      if (way == 0) QTest::keyClick(view, Qt::Key_Return);
      if (way == 1) QTest::keyClick(view, Qt::Key_Space);
      if (way == 2) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect item = view->visualRect(view->currentIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
      }
      EXPECT_FALSE(view->isVisible()) << way;
      EXPECT_EQ(*c.chosen, way) << way;
    }
  }
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// On a desktop whose locale writes a decimal comma (Qt makes it the process's locale), the
// window starts with the constants file as it is, and the plotter draws the pointer figure.
// A handler that runs out of memory (here the clipboard's text cannot be taken) tells so and
// leaves the window working, instead of ending the program.
TEST_F(PanelWindowTest, AHandlerOutOfMemoryIsToldAndTheWindowGoesOn) {
  struct Greedy : FocusHost {
    std::string ClipboardText() override { throw std::bad_alloc(); }
  } greedy;
  Panel greedyPanel(&greedy);
  PanelWindow greedyWindow(greedyPanel);
  greedyWindow.Load(folders);
  Click(greedyWindow.EditPaste());
  ASSERT_EQ(greedy.Conversations.size(), 1u);
  EXPECT_EQ(greedy.Conversations[0].Message, "There was not enough memory for this action.");
  Click(greedyWindow.Button(2));
  EXPECT_EQ(greedyPanel.Calc.LastReadoutText, "2");
}

// A message about a data file at start-up is shown over the started calculator, not over the
// keypad as it was built (every hex key lit, the equals key over the plus key).
TEST_F(PanelWindowTest, AStartUpMessageShowsOverTheStartedKeypad) {
  struct Watching : FocusHost {
    PanelWindow* Shown = nullptr;
    std::vector<bool> HexLit, PlusShown;
    std::vector<QRect> EqualsPlace;
    ConvAnswer Converse(const ConvRequest& request) override {
      HexLit.push_back(Shown->Button(key::kHexA)->isEnabled());
      PlusShown.push_back(Shown->Button(key::kAdd)->isEnabled());
      EqualsPlace.push_back(Shown->Button(key::kEquals)->geometry());
      return FocusHost::Converse(request);
    }
  } watching;
  std::ofstream(folders.ConstantFilePath(), std::ios::binary) << "2\r\n1.5\r\n\"One";
  std::ofstream(folders.FormulaFilePath(), std::ios::binary) << "garbage";
  Panel damagedPanel(&watching);
  PanelWindow damagedWindow(damagedPanel);
  watching.Shown = &damagedWindow;
  damagedWindow.show();
  damagedWindow.Load(folders);
  ASSERT_EQ(watching.Conversations.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(watching.Conversations[i].Message);
    EXPECT_FALSE(watching.HexLit[i]);
    EXPECT_TRUE(watching.PlusShown[i]);
    EXPECT_EQ(watching.EqualsPlace[i], damagedWindow.Button(key::kEquals)->geometry());
  }
}

// A window being destroyed handles no more events: the formula box losing the focus as the
// window goes away (it then "activates" the formula typed in it) reaches no handler of the
// half-destroyed window (soak seed 567 ended in a crash there).
TEST_F(PanelWindowTest, ADestroyedWindowHandlesNoFocusLeavingItsFormulaBox) {
  QLineEdit* field = window->CalcList()->lineEdit();
  field->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(field->hasFocus());
  field->setText("Simple Sine Wave");
  panel->Calc.BackToEquals = false;
  window.reset();
  EXPECT_FALSE(panel->Calc.BackToEquals);
  EXPECT_EQ(panel->CalcListIndex, -1);
}

TEST(PanelWindowLocale, StartsWithItsFilesUnderADecimalComma) {
  QRV_UNDER_DECIMAL_COMMA(locale);
  SetZoom(1);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  DataFolders folders;
  folders.ProgramFolder = QRV_DATA_DIR;
  folders.WriteFolder = dir.path().toStdString();
  const std::string constants = folders.ConstantFilePath();
  std::ofstream(constants, std::ios::binary)
      << "2\r\n2.5\r\n\"Half of five\"\r\n-1E-311\r\n\"Tiny\"\r\n";
  FocusHost host;
  Panel panel(&host);
  PanelWindow window(panel);
  window.show();
  window.Load(folders);
  EXPECT_TRUE(host.Conversations.empty());
  EXPECT_FALSE(std::filesystem::exists(constants + ".bad"));
  ASSERT_EQ(panel.Constants.size(), 2u);
  EXPECT_EQ(panel.Constants[0], (ConstantRecord{2.5, "Half of five"}));
  EXPECT_EQ(panel.Constants[1], (ConstantRecord{-1E-311, "Tiny"}));
  ASSERT_EQ(window.Memory()->count(), 2);
  EXPECT_EQ(window.Memory()->itemText(0), "Half of five");

  const PointerFigure shipped = ReadPointerFile(folders.ShippedPath(kPointerFileName));
  ASSERT_GT(shipped.PointerCount(), 2);
  PlotterWindow withFigure(panel.Calc, shipped, host, folders);
  const PointerFigure none;
  PlotterWindow withoutFigure(panel.Calc, none, host, folders);
  // The figure is drawn over the compass picture.
  EXPECT_GT(DifferentPixels(withFigure.CompassBox()->Canvas().Image(),
                            withoutFigure.CompassBox()->Canvas().Image()),
            20);
}

QString AccessibleText(QObject* o, QAccessible::Text t) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
  return iface ? iface->text(t) : QString("(no interface)");
}

TEST_F(PanelWindowTest, SpaceAndEnterPressTheFocusedControl) {
  Type("9");
  window->Button(key::kSquareRoot)->setFocus();
  Press(Qt::Key_Space);
  EXPECT_EQ(Display(), "3");
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "9 [sqrt]");
  // The key handed the focus back to key 17, where a typed space stays nothing.
  EXPECT_TRUE(window->Button(key::kEquals)->hasFocus());

  window->Notation(0)->setFocus();
  Press(Qt::Key_Return);
  EXPECT_EQ(panel->Calc.AlgMode, Notation::Rpn);
  window->Notation(1)->setFocus();
  Press(Qt::Key_Space);
  EXPECT_EQ(panel->Calc.AlgMode, Notation::Alg);
  window->CurRound()->setFocus();
  Press(Qt::Key_Enter);
  EXPECT_TRUE(panel->Calc.CurRound);
  window->NumBase(0)->setFocus();
  Press(Qt::Key_Space);
  EXPECT_EQ(panel->Calc.NumBaseIndex, BaseChoice::Hex);
  window->ClearAll()->setFocus();
  Press(Qt::Key_Return);
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "");

  // The axis buttons: Space as the left mouse button, Shift+Space as the right.
  window->AxisSelect(0)->setFocus();
  Press(Qt::Key_Space);
  window->AxisSelect(1)->setFocus();
  Press(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(window->AxisSelect(0)->text(), "x >>");
  EXPECT_EQ(window->AxisSelect(1)->text(), "y >>");
}

TEST_F(PanelWindowTest, ArrowKeysSpinTheFocusedSpinButton) {
  // Tab reaches it; a click leaves the focus where it was.
  EXPECT_EQ(window->Spin1()->focusPolicy(), Qt::TabFocus);
  window->Spin1()->setFocus();
  Press(Qt::Key_Right);
  EXPECT_EQ(window->MemSlot()->text(), "M2");
  window->Spin1()->setFocus();
  Press(Qt::Key_Down);
  EXPECT_EQ(window->MemSlot()->text(), "M1");
}

TEST_F(PanelWindowTest, CharactersTheKeyMapLeavesFreePressTheirKeys) {
  struct Case {
    const char* typed;
    const char* display;
    const char* tape;
  };
  for (const Case& c : {
           Case{"2+3=", "5", "2 + 3 [= | Enter]"},
           Case{"2^10=", "1024", "2 [^] 1 0 [= | Enter]"},
           Case{"(2+3)*4=", "20", "( 2 + 3 ) [X] 4 [= | Enter]"},
           Case{"5!", "120", "5 [n!]"},
           Case{"50%", ".5", "5 0 [%]"},
       }) {
    Click(window->ClearAll());
    Type(c.typed);
    EXPECT_EQ(Display(), c.display) << c.typed;
    EXPECT_EQ(window->FormulaHistory()->toPlainText().toStdString(), c.tape) << c.typed;
  }
}

TEST_F(PanelWindowTest, EscapeClearsAllAndDeleteTheEntry) {
  Type("7+8");
  Press(Qt::Key_Delete);  // the 8 goes, the pending addition stays
  EXPECT_EQ(Display(), "0");
  Type("1=");
  EXPECT_EQ(Display(), "8");
  Press(Qt::Key_Escape);
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "");
  // In a text box Delete edits the box.
  window->ParamText(0)->setFocus();
  Type("ab");
  window->ParamText(0)->setCursorPosition(0);
  Press(Qt::Key_Delete);
  EXPECT_EQ(window->ParamText(0)->text(), "b");
}

TEST_F(PanelWindowTest, CopyAndPasteKeysUseTheDisplay) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Case& copy :
       {Case{Qt::Key_C, Qt::ControlModifier}, Case{Qt::Key_Insert, Qt::ControlModifier}}) {
    host.Clipboard.clear();
    Type("42");
    Press(copy.key, copy.modifiers);
    EXPECT_EQ(host.Clipboard, "42");
    Press(Qt::Key_Escape);
  }
  for (const Case& paste :
       {Case{Qt::Key_V, Qt::ControlModifier}, Case{Qt::Key_Insert, Qt::ShiftModifier}}) {
    Press(Qt::Key_Escape);
    host.Clipboard = "2.5";
    Press(paste.key, paste.modifiers);
    EXPECT_EQ(Display(), "2.5");
  }
  // A text box copies its own selection.
  host.Clipboard = "untouched";
  window->ParamText(0)->setFocus();
  Type("Radius");
  window->ParamText(0)->selectAll();
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(host.Clipboard, "untouched");
}

TEST_F(PanelWindowTest, EnterInATextBoxPressesTheEqualsKeyOnce) {
  Type("5+2");
  for (QLineEdit* box :
       {window->Param(0), window->ParamTo(3), window->ParamText(6), window->MemoryValue()}) {
    box->setFocus();
    Press(Qt::Key_Return);
  }
  // 7, then the repeated addition three times.
  EXPECT_EQ(Display(), "13");
  EXPECT_EQ(window->FormulaHistory()->toPlainText(),
            "5 + 2 [= | Enter] [= | Enter] [= | Enter] [= | Enter]");
  EXPECT_TRUE(window->Button(key::kEquals)->hasFocus());
}

TEST_F(PanelWindowTest, F1OpensTheTourReadOnly) {
  Press(Qt::Key_F1);
  auto* help = window->findChild<QTextBrowser*>("Help");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isReadOnly());
  EXPECT_TRUE(help->toPlainText().contains("A short tour"));
  EXPECT_TRUE(help->toPlainText().contains("Escape"));
  EXPECT_FALSE(help->toPlainText().contains("The command line"));
  // Escape closes it, so a reader without a mouse is not left with it.
  QPointer<QTextBrowser> open = help;
  QApplication::setActiveWindow(help);
  QTest::keyClick(help, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(open);
  if (open) open->close();
}

TEST_F(PanelWindowTest, TheReadoutAndStatusLineAreReadAsTheyChange) {
  QWidget* readout = window->Readout();
  EXPECT_EQ(AccessibleText(readout, QAccessible::Name), "display");
  EXPECT_EQ(AccessibleText(readout, QAccessible::Value), "0");
  Type("42");
  EXPECT_EQ(AccessibleText(readout, QAccessible::Value), "42");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(readout);
  ASSERT_NE(iface->textInterface(), nullptr);
  EXPECT_EQ(iface->textInterface()->text(0, -1), "42");
  Type("+8=");
  EXPECT_EQ(AccessibleText(readout, QAccessible::Value), "50");
  EXPECT_EQ(AccessibleText(window->Indicator(), QAccessible::Value), "Total");
  // The focused key 17 carries the display for a reader that follows the focus.
  EXPECT_EQ(AccessibleText(window->Button(key::kEquals), QAccessible::Description),
            "display 50, Total");
  Type("/0=");
  EXPECT_EQ(AccessibleText(readout, QAccessible::Value), "Error");
  EXPECT_EQ(AccessibleText(window->Button(key::kEquals), QAccessible::Name), "equals");
  Click(window->Notation(0));
  EXPECT_EQ(AccessibleText(window->Button(key::kEquals), QAccessible::Name), "enter");
}

TEST_F(PanelWindowTest, EveryControlHasASpokenName) {
  // A spoken name has a letter in it: no glyph, no lone sign, no "---".
  auto spoken = [](const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }) &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 128; }) &&
           (name.size() > 1 || name[0].isDigit());
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window.get()) || w->focusPolicy() == Qt::NoFocus) continue;
    const QString name = AccessibleText(w, QAccessible::Name);
    EXPECT_TRUE(!name.isEmpty() && spoken(name))
        << w->metaObject()->className() << " " << w->objectName().toStdString() << " \""
        << name.toStdString() << "\"";
  }
  struct Case {
    QWidget* control;
    const char* name;
  };
  for (const Case& c : {
           Case{window->Button(key::kSubtract), "minus"},
           Case{window->Button(key::kPoint), "decimal point"},
           Case{window->Button(key::kChangeSign), "plus or minus"},
           Case{window->Button(key::kSquareRoot), "square root"},
           Case{window->StoreBank(0), "store the display in register 1"},
           Case{window->AxisSelect(0), "axis of parameter 1"},
           Case{window->Param(0), "parameter 1 value"},
           Case{window->ParamTo(0), "parameter 1 range to"},
           Case{window->ParamText(0), "parameter 1 name"},
           Case{window->FormulaHistory(), "tape"},
           Case{window->Indicator(), "status line"},
           Case{window->Notation(0), "reverse Polish notation"},
       })
    EXPECT_EQ(AccessibleText(c.control, QAccessible::Name).toStdString(), c.name);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->OffSwitch())->role(),
            QAccessible::Button);
  // Each key's tooltip names its keyboard way.
  EXPECT_TRUE(window->Button(key::kPower)->toolTip().contains("^"));
  EXPECT_TRUE(window->ClearAll()->toolTip().contains("Escape"));
  EXPECT_TRUE(window->EditCut()->toolTip().contains("Ctrl+C"));
}

// What each memory key's tooltip and spoken name say it does is what its click does.
TEST_F(PanelWindowTest, TheMemoryKeysDoWhatTheirTipsSay) {
  auto choose = [this](const char* name) {
    const int at = window->Memory()->findText(name);
    ASSERT_GE(at, 0) << name;
    window->Memory()->setCurrentIndex(at);
    emit window->Memory()->chosen(at);
  };
  auto typeInto = [](QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    Type(text);
  };
  struct Case {
    QWidget* key;
    std::vector<const char*> says;
    std::function<void()> before;
    std::function<bool()> did;
  };
  const Case cases[] = {
      {window->MemoryAdd(), {"value box", "memory field"},
       [&] {
         Type("7");
         typeInto(window->MemoryValue(), "2.5");
         typeInto(window->Memory()->lineEdit(), "Half");
       },
       [&] {
         return panel->Constants.back().Value == 2.5 && panel->Constants.back().Name == "Half";
       }},
      {window->MemoryRecall(), {"chosen constant", "display"}, [&] { choose("Half"); },
       [&] { return Display() == "2.5"; }},
      {window->MemSlot(), {"chosen constant", "value and name", "parameter 2"},
       [&] {
         Click(window->Spin1(), Qt::LeftButton, 0.75);
         choose("Half");
       },
       [&] {
         return window->Param(1)->text().trimmed() == "2.5" &&
                window->ParamText(1)->text().trimmed() == "Half";
       }},
      {window->MemoryDelete(), {"chosen constant"}, [&] { choose("Half"); },
       [&] { return window->Memory()->findText("Half") < 0; }},
  };
  for (const Case& c : cases) {
    c.before();
    const QString tip = c.key->toolTip();
    for (const char* words : c.says) EXPECT_TRUE(tip.contains(words)) << tip.toStdString();
    Click(c.key);
    EXPECT_TRUE(c.did()) << tip.toStdString();
  }
  EXPECT_EQ(AccessibleText(window->MemSlot(), QAccessible::Name), "send the constant to parameter 2");
  EXPECT_FALSE(window->MemoryAdd()->toolTip().contains("display"));
}

// What a reader would not hear otherwise is told as a notification: each result with the
// status line's word (a number being typed is echoed key by key instead), the axis marks, a
// recording begun and saved, a constant added.
TEST_F(PanelWindowTest, AReaderIsToldOfResultsAndStateChanges) {
  struct Case {
    std::function<void()> act;
    const char* told;
  };
  const Case cases[] = {
      {[] { Type("2+3="); }, "5, Total"},
      {[] { Type("12"); }, "5, Total"},
      {[] { Type("/0="); }, "Error"},
      {[&] { Click(window->ClearAll()); }, "0"},
      {[&] {
         window->AxisSelect(0)->setFocus();
         Press(Qt::Key_Space);
       },
       "parameter 1 on the x axis"},
      {[&] { Click(window->Learn()); },
       "learning: the keys are recorded, Learn is now Save and Forget is now Abort"},
      {[&] {
         ClickKeys({key::kParam1, key::kAdd, 1, key::kEquals});
         window->CalcList()->lineEdit()->setFocus();
         Type("Plus One");
         Click(window->Learn());
       },
       "formula saved: Plus One"},
      {[&] {
         window->MemoryValue()->setFocus();
         Type("4");
         window->Memory()->lineEdit()->setFocus();
         window->Memory()->lineEdit()->clear();
         Type("Four");
         Click(window->MemoryAdd());
       },
       "constant added: Four"},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(Announced(window.get()).toStdString(), c.told);
  }
  auto* notice = window->findChild<QWidget*>("Announcer");
  ASSERT_NE(notice, nullptr);
  // It shows once the reader has taken up the focus the action moved.
  EXPECT_FALSE(notice->isVisible());
  QTest::qWait(kAnnounceDelayMs + 100);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
  EXPECT_EQ(AccessibleText(notice, QAccessible::Name), "constant added: Four");
}

// Tab and Shift+Tab reach every control, in the order of the layout, and none keeps the Tab
// for itself (the tape included); every stop is a control a reader can name by its role.
TEST_F(PanelWindowTest, TabWalksEveryControlInLayoutOrder) {
  auto focused = [] {
    QWidget* f = QApplication::focusWidget();
    // An editable list's field stands for its list.
    if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
    return f;
  };
  window->OffSwitch()->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> stops;
  for (int i = 0; i < 200 && (stops.empty() || focused() != stops.front()); ++i) {
    stops.push_back(focused());
    Press(Qt::Key_Tab);
  }
  ASSERT_EQ(focused(), stops.front()) << "Tab comes round";
  auto at = [&](QWidget* w) { return std::find(stops.begin(), stops.end(), w) - stops.begin(); };
  std::vector<QWidget*> expected{window->OffSwitch(), window->Solve(), window->PanelMinimize(),
                                 window->Learn(), window->Forget(), window->CalcList()};
  for (int k = 0; k < 7; ++k)
    expected.insert(expected.end(),
                    {window->Button(key::kParam1 + k), window->ParamText(k), window->Param(k),
                     window->StoreBank(k), window->AxisSelect(k), window->ParamTo(k)});
  expected.insert(expected.end(), {window->MemoryValue(), window->Memory(), window->MemoryAdd(),
                                   window->MemoryDelete(), window->Spin1(), window->MemSlot(),
                                   window->MemoryRecall()});
  // Row by row (the hex digits above are off in base 10): 7 8 9, 4 5 6, ... 0 and the point.
  for (int k : {7, 8, 9, 4, 5, 6, 1, 2, 3, 0, int(key::kPoint)})
    expected.push_back(window->Button(k));
  expected.insert(expected.end(), {window->FormulaHistory(), window->ShowChart(),
                                   window->ShowTable(), window->ShowPlotter(), window->EditCut(),
                                   window->EditPaste(), window->NumBase(0), window->CurRound(),
                                   window->Notation(0), window->AngleUnit(0), window->ShowAbout()});
  for (std::size_t i = 1; i < expected.size(); ++i)
    EXPECT_LT(at(expected[i - 1]), at(expected[i]))
        << AccessibleText(expected[i - 1], QAccessible::Name).toStdString() << " before "
        << AccessibleText(expected[i], QAccessible::Name).toStdString();
  EXPECT_EQ(at(window->ShowAbout()), std::ptrdiff_t(stops.size()) - 1);
  EXPECT_EQ(window->FormulaHistory()->toPlainText(), "");  // no tab typed into the tape

  // Shift+Tab walks back the same way.
  for (std::size_t i = stops.size(); i-- > 1;) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), stops[i]) << i;
  }
  // Every stop has a role a reader names, never a bare filler.
  for (QWidget* stop : stops) {
    const QAccessible::Role role = QAccessible::queryAccessibleInterface(stop)->role();
    EXPECT_TRUE(role != QAccessible::Client && role != QAccessible::NoRole &&
                role != QAccessible::Pane)
        << AccessibleText(stop, QAccessible::Name).toStdString() << " role " << role;
  }
}

// Every button, list and mode has a key, named in its tooltip: a button or a mode is pressed,
// a list or a box takes the focus.
TEST_F(PanelWindowTest, EveryButtonListAndModeHasAKey) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    QWidget* control;
  };
  const Case cases[] = {
      {Qt::AltModifier, Qt::Key_S, window->Solve()},
      {Qt::AltModifier, Qt::Key_L, window->Learn()},
      {Qt::AltModifier, Qt::Key_G, window->Forget()},  // Abort, while learning
      {Qt::AltModifier, Qt::Key_F, window->CalcList()},
      {Qt::AltModifier, Qt::Key_3, window->Param(2)},
      {Qt::AltModifier, Qt::Key_V, window->MemoryValue()},
      {Qt::AltModifier, Qt::Key_M, window->Memory()},
      {Qt::AltModifier, Qt::Key_A, window->MemoryAdd()},
      {Qt::AltModifier, Qt::Key_D, window->MemoryDelete()},
      {Qt::AltModifier, Qt::Key_K, window->MemSlot()},
      {Qt::AltModifier, Qt::Key_R, window->MemoryRecall()},
      {Qt::AltModifier, Qt::Key_C, window->ShowChart()},
      {Qt::AltModifier, Qt::Key_T, window->ShowTable()},
      {Qt::AltModifier, Qt::Key_P, window->ShowPlotter()},
      {Qt::AltModifier, Qt::Key_B, window->ShowAbout()},
      {Qt::ControlModifier, Qt::Key_6, window->NumBase(0)},
      {Qt::ControlModifier, Qt::Key_8, window->NumBase(2)},
      {Qt::ControlModifier, Qt::Key_2, window->NumBase(3)},
      {Qt::ControlModifier, Qt::Key_0, window->NumBase(1)},
      {Qt::ControlModifier, Qt::Key_M, window->CurRound()},
      {Qt::ControlModifier, Qt::Key_N, window->Notation(0)},
      {Qt::ControlModifier, Qt::Key_L, window->Notation(1)},
      {Qt::ControlModifier, Qt::Key_G, window->AngleUnit(1)},
      {Qt::ControlModifier, Qt::Key_R, window->AngleUnit(2)},
      {Qt::ControlModifier, Qt::Key_D, window->AngleUnit(0)},
  };
  for (const Case& c : cases) {
    const QString key = QKeySequence(c.modifiers | c.key).toString(QKeySequence::NativeText);
    SCOPED_TRACE(key.toStdString());
    EXPECT_TRUE(c.control->toolTip().contains(key)) << c.control->toolTip().toStdString();
    int clicks = 0;
    auto* button = qobject_cast<QAbstractButton*>(c.control);
    if (button) QObject::connect(button, &QAbstractButton::clicked, window.get(), [&] { ++clicks; });
    window->Button(key::kEquals)->setFocus();
    Press(c.key, c.modifiers);
    if (button)
      EXPECT_EQ(clicks, 1);
    else
      EXPECT_TRUE(c.control->hasFocus() || c.control->isAncestorOf(QApplication::focusWidget()));
    if (button) button->disconnect(window.get());
  }
  EXPECT_EQ(panel->Calc.AngleUnitIndex, AngleChoice::Degrees);
  EXPECT_EQ(panel->Calc.NumBaseIndex, BaseChoice::Dec);
  EXPECT_EQ(panel->Calc.AlgMode, Notation::Alg);
}

TEST(PanelWindowZoom, EverythingScalesWithTheZoom) {
  qrv::test::ScriptedHost host;
  Panel panel(&host);
  SetZoom(1);
  PanelWindow one(panel);
  const QRect key1 = one.Button(17)->geometry();
  const QSize size1 = one.size();
  SetZoom(2);
  PanelWindow two(panel);
  EXPECT_NEAR(two.width(), size1.width() * 2, 1);
  EXPECT_NEAR(two.height(), size1.height() * 2, 1);
  EXPECT_NEAR(two.Button(5)->width(), one.Button(5)->width() * 2, 1);
  EXPECT_NEAR(two.Button(17)->y(), key1.y() * 2, 1);
  EXPECT_NEAR(two.Button(5)->font().pixelSize(), one.Button(5)->font().pixelSize() * 2, 1);
  SetZoom(1);
}

}  // namespace
}  // namespace qrv::shell
