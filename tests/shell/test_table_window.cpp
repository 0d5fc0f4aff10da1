// The table window: its layout, the grid mirroring the table, and the controls' wiring.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "datawin/range_eval.h"
#include "formulas/panel.h"
#include "mouse.h"
#include "shell/command_strip.h"
#include "shell/qt_host.h"
#include "shell/table_window.h"
#include "toolkit/toolkit.h"
#include "support/parabolic_range.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

// Gives the raw bytes, line ends included, for comparison with a saved table. A file that can't be
// opened gives an empty string, so the trouble shows up in the caller's comparison.
std::string Fixture() {
  QFile f(QString(QRV_FIXTURES) + "/../datawin/fixtures/parabolic.qvt");
  if (!f.open(QIODevice::ReadOnly)) return "";
  return f.readAll().toStdString();
}

class TableWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolders f;
    // Both folders point into the temporary directory, which keeps the test away from a user's own
    // files.
    f.ProgramFolder = f.WriteFolder = dir.path().toStdString();
    panel.Load(f);
    window = std::make_unique<TableWindow>(table, panel, host);
  }
  // Leaves a table of x to the power n: column c holds x = c - 1 and row r holds n = r - 1, with
  // row 0 and column 0 taken by the headings. The values expected in the tests below follow from
  // this.
  void FillParabolic() {
    test::ChooseParabolicOverBothAxes(panel);
    window->ShowTable();
  }
  std::string File(const char* name) const { return dir.filePath(name).toStdString(); }

  // The host comes before the panel that takes its address, and the window comes last because it
  // is built on the table, panel and host; it is therefore destroyed first.
  QTemporaryDir dir;
  test::ScriptedHost host;
  Panel panel{&host};
  TableData table;
  std::unique_ptr<TableWindow> window;
};

TEST_F(TableWindowTest, LayoutAsDesigned) {
  EXPECT_EQ(window->windowTitle(), "Quorvance Table");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->WriteArea()->geometry(), TwipsRect(480, 1080, 6732, 4500));
  // This is the grid's size before any table is shown, the fixed row and column included.
  EXPECT_EQ(window->WriteArea()->Rows(), 21);
  EXPECT_EQ(window->WriteArea()->Cols(), 13);
  EXPECT_EQ(window->TableTitle()->geometry(), TwipsRect(960, 120, 5532, 492));
  EXPECT_EQ(window->YAxisName()->geometry(), TwipsRect(120, 1320, 252, 4212));
  EXPECT_EQ(window->RowSpin()->geometry(), TwipsRect(1560, 5640, 252, 264));
  EXPECT_EQ(window->ColumnSpin()->geometry(), TwipsRect(3120, 5640, 252, 264));
  EXPECT_EQ(window->NoRos()->text(), "Rows");
  EXPECT_EQ(window->NoCols()->text(), "Columns");
  // The alignment may carry a vertical flag as well, so the one bit is tested rather than the
  // whole value.
  EXPECT_TRUE(window->NoCols()->alignment() & Qt::AlignRight);
  EXPECT_EQ(window->Strip()->Button(0)->geometry(), TwipsRect(240, 6000, 1248, 192));
  EXPECT_EQ(window->Strip()->Button(4)->geometry(), TwipsRect(5976, 6000, 1248, 204));
}

TEST_F(TableWindowTest, ShowTableFillsTheGridAndTitles) {
  FillParabolic();
  Grid* grid = window->WriteArea();
  // 22 rows and 12 columns of values, plus the fixed row and column; the captions checked below
  // leave the fixed ones out.
  ASSERT_EQ(grid->Rows(), 23);
  ASSERT_EQ(grid->Cols(), 13);
  EXPECT_EQ(grid->Text(0, 12), "11");
  EXPECT_EQ(grid->Text(22, 0), "21");
  // Row 9 is n = 8 and column 12 is x = 11, and 11 ^ 8 is 214358881, shown to seven digits.
  EXPECT_EQ(grid->Text(9, 12), "2.143589E+08");
  EXPECT_NEAR(grid->ColWidth(12), 1200, 15);
  EXPECT_EQ(window->NoCols()->text(), "12 Columns");
  EXPECT_EQ(window->NoRos()->text(), "22 Rows");
  // The title is printed in yellow on its picture.
  const QImage& title = window->TableTitle()->Canvas().Image();
  int yellow = 0;
  for (int y = 0; y < title.height(); ++y)
    for (int x = 0; x < title.width(); ++x)
      if (QColor(title.pixel(x, y)) == QColor(255, 255, 0)) ++yellow;
  // Only pixels of exactly this yellow were counted, so the bound is a loose one that asks for
  // visible lettering and not for a certain font.
  EXPECT_GT(yellow, 50);
}

TEST_F(TableWindowTest, SpinButtonsResizeTheGrid) {
  FillParabolic();
  // The signals are emitted directly, so this checks what is connected to the spin buttons and not
  // how they take the mouse.
  emit window->RowSpin()->spinDown();
  emit window->ColumnSpin()->spinUp();
  EXPECT_EQ(window->WriteArea()->Rows(), 22);
  EXPECT_EQ(window->WriteArea()->Cols(), 14);
  EXPECT_EQ(window->NoRos()->text(), " 21 Rows");
  EXPECT_EQ(window->NoCols()->text(), " 13 Columns");
  // Row 21 is now the last row, so dropping a row removed the one below it and left this value in
  // place.
  EXPECT_EQ(window->WriteArea()->Text(21, 12), "6.7275E+20");  // 11 ^ 20 kept
}

TEST_F(TableWindowTest, CopyTakesTheGridsSelection) {
  FillParabolic();
  Grid* grid = window->WriteArea();
  grid->SetCurrent(5, 5);  // 4 ^ 4
  // The block covers x = 0 and 1 across and n = 0 and 1 down: 0 ^ 0 and 1 ^ 0 give 1 and 1, then 0
  // ^ 1 and 1 ^ 1 give 0 and 1. The current cell was set elsewhere first, so copying it alone
  // would give other text.
  grid->SelectBlock(1, 1, 2, 2);
  Click(window->Strip()->Cutter());
  EXPECT_EQ(host.Clipboard, "1\t1\r\n0\t1");
  // The CSV ends its last line with a line break, while the plain text does not.
  EXPECT_EQ(host.ClipboardCsv, "1,1\r\n0,1\r\n");
}

// On the desktop's clipboard the block is plain text and text/csv at once.
TEST(TableClipboard, HoldsTheTextAndTheCsv) {
  QtHost qtHost;
  qtHost.SetClipboardTable("1\t2\r\n3\t4", "1,2\r\n3,4\r\n");
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text(), "1\t2\r\n3\t4");
  EXPECT_EQ(mime->data("text/csv"), "1,2\r\n3,4\r\n");
  EXPECT_EQ(qtHost.ClipboardText(), "1\t2\r\n3\t4");
}

TEST_F(TableWindowTest, CtrlKeysActAsTheStrip) {
  FillParabolic();
  window->show();
  // Qt gives keyboard focus only within the active window, so this must come before setFocus.
  QApplication::setActiveWindow(window.get());
  Grid* grid = window->WriteArea();
  grid->SetCurrent(5, 5);
  grid->SelectBlock(1, 1, 2, 2);
  grid->Table()->setFocus();
  // Ctrl+C in the grid copies the block as the Copy label does, not just the current cell.
  QTest::keyClick(grid->Table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(host.Clipboard, "1\t1\r\n0\t1");
  QTest::keyClick(grid->Table(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Table});
  host.Files = {File("keys.qvt")};
  QTest::keyClick(grid->Table(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(dir.filePath("keys.qvt")));
  QTest::keyClick(grid->Table(), Qt::Key_O, Qt::ControlModifier);
  // One dialog for the save and one for the open, which shows that both keys got through.
  ASSERT_EQ(host.FileDialogs.size(), 2u);
  EXPECT_TRUE(host.Conversations.empty());
  EXPECT_TRUE(window->Strip()->SaveButton()->toolTip().contains("Ctrl+S"));
}

TEST_F(TableWindowTest, SpaceOrEnterOnAFocusedStripLabelPressesIt) {
  FillParabolic();
  window->WriteArea()->SetCurrent(5, 5);
  window->WriteArea()->SelectBlock(1, 1, 2, 2);
  LabelButton* copy = window->Strip()->Cutter();
  EXPECT_NE(copy->focusPolicy() & Qt::TabFocus, 0);
  // keyClick sends the key to the widget it is given, so the label needs no focus beforehand.
  QTest::keyClick(copy, Qt::Key_Space);
  EXPECT_EQ(host.Clipboard, "1\t1\r\n0\t1");
  QTest::keyClick(window->Strip()->Prnt(), Qt::Key_Return);
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Table});
}

// Tab leaves the grid instead of walking its cells, so the strip is reached; Escape is Panel.
TEST_F(TableWindowTest, TabLeavesTheGridAndEscapeGoesBack) {
  FillParabolic();
  window->show();
  QApplication::setActiveWindow(window.get());
  QWidget* grid = window->WriteArea()->Table();
  grid->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> reached;
  // Twelve presses are enough to pass the five strip labels and come back to the grid, yet too few
  // to walk 22 rows of 12 cells, so a grid that kept Tab for itself would fail here.
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  // Only being reached is checked; the order of the labels is left free.
  for (int b = 0; b < 5; ++b)
    EXPECT_NE(std::find(reached.begin(), reached.end(), window->Strip()->Button(b)), reached.end())
        << b;
  EXPECT_NE(std::find(reached.begin(), reached.end(), grid), reached.end()) << "and round again";
  // Cleared so that the list compared below holds just what Escape asked for.
  host.Shown.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
  EXPECT_TRUE(window->Strip()->FlipPanel()->toolTip().contains("Esc"));
}

TEST_F(TableWindowTest, TheGridsCellsAreReadable) {
  FillParabolic();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window->WriteArea()->Table());
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->tableInterface(), nullptr);
  // The reader's cells leave out the fixed row and column the grid counts.
  QAccessibleInterface* cell = grid->tableInterface()->cellAt(4, 4);
  ASSERT_NE(cell, nullptr);
  // Cell 4, 4 without the headings is 5, 5 in the grid's own count, the place of 4 ^ 4.
  EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), window->WriteArea()->Text(5, 5));
  EXPECT_EQ(grid->text(QAccessible::Name), "table");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->TableTitle())->text(QAccessible::Name),
            "table title");
  QAccessibleInterface* copy = QAccessible::queryAccessibleInterface(window->Strip()->Cutter());
  EXPECT_EQ(copy->role(), QAccessible::Button);
  EXPECT_EQ(copy->text(QAccessible::Name), "copy");
}

TEST_F(TableWindowTest, SaveAndLoadThroughTheStrip) {
  FillParabolic();
  host.Files = {File("t.qvt")};
  Click(window->Strip()->SaveButton());
  QFile saved(dir.filePath("t.qvt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file was opened without text translation, so this compares byte for byte, line ends
  // included.
  EXPECT_EQ(saved.readAll().toStdString(), Fixture());

  // The second window has an empty table of its own and shares only the panel and host, so what it
  // shows after loading must have come from the file.
  TableData other;
  TableWindow second(other, panel, host);
  host.Files = {File("t.qvt")};
  Click(second.Strip()->LoadButton());
  EXPECT_EQ(second.WriteArea()->Rows(), 23);
  EXPECT_EQ(second.WriteArea()->Text(9, 12), "2.143589E+08");
  EXPECT_EQ(second.NoCols()->text(), " 12 Columns");
  EXPECT_TRUE(host.Conversations.empty());

  QFile bad(dir.filePath("bad.qvt"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Three quoted lines are followed by a word where a number belongs, which makes the file
  // unreadable as a table.
  bad.write("\"a\"\r\n\"b\"\r\n\"c\"\r\nmany\r\n2\r\n");
  // Closing writes out the buffered text; without it the load could find an empty file.
  bad.close();
  host.Files = {File("bad.qvt")};
  Click(second.Strip()->LoadButton());
  // A refused file leaves the table loaded before it in place, and the message names the file
  // without its folder.
  EXPECT_EQ(second.WriteArea()->Rows(), 23);
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "The file bad.qvt is not a table file.");
}

TEST_F(TableWindowTest, PanelClearsTheReplayAndPrintPrints) {
  // Set first, so that finding it false at the end shows a click has cleared it.
  panel.Calc.MarkReplayPrepared();
  Click(window->Strip()->FlipPanel());
  Click(window->Strip()->Prnt());
  EXPECT_FALSE(panel.Calc.ReplayPrepared);
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Table});
}

// Pixels of a picture that differ from its back colour.
int Inked(const QImageCanvas& canvas) {
  const QImage& image = canvas.Image();
  // rgb() is fully opaque, as are the pixels it is compared with, so a pixel counts as soon as its
  // colour differs at all, faint edges of letters included.
  const QRgb back = ToQColor(canvas.BackColor()).rgb();
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != back;
  return n;
}

TEST_F(TableWindowTest, TitlesShowTheirWholeTextAtZoomOne) {
  // A column title with descenders, and a table title, each drawn in its box and again on a
  // picture three times as tall at the size chosen: the box must show every pixel of it.
  table.TableTitleText = "Volume of RC Cylinder";
  table.XAxisTitle = "Radius of right circular cylinder";
  // The titles are drawn through the table alone; the check for ink below shows that they arrived
  // in this window's boxes.
  PrintTableTitles(table);
  for (PictureBox* box : {window->TableTitle(), window->XAxisName()}) {
    QImageCanvas& inBox = box->Canvas();
    // Without this, two blank pictures would count as equal and pass.
    ASSERT_GT(Inked(inBox), 0);
    // The width stays the same, so only the height can make a difference between the two drawings.
    QImageCanvas tall(QSize(inBox.Image().width(), 3 * inBox.Image().height()));
    // The back colour has to be set before Clear, since Inked counts every pixel that differs from
    // it.
    tall.SetBackColor(inBox.BackColor());
    tall.SetForeColor(inBox.ForeColor());
    tall.SetFont(inBox.Font());
    tall.Clear();
    tall.Print(box == window->TableTitle() ? table.TableTitleText : table.XAxisTitle);
    // A descender cut off at the bottom of the box would leave it with fewer inked pixels than the
    // tall picture.
    EXPECT_EQ(Inked(inBox), Inked(tall)) << box->objectName().toStdString();
  }
}

}  // namespace
}  // namespace qrv::shell
