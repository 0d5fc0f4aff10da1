// The plotter window's wiring: its controls as laid out, events reaching the plotter logic and
// its state coming back into the controls, the command strip, and the load-afresh life cycle.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "mouse.h"
#include "shell/command_strip.h"
#include "shell/plotter_window.h"
#include "toolkit/toolkit.h"
#include "support/scripted_host.h"
#include "support/svg_check.h"

namespace qrv::shell {
namespace {

using qrv::test::ScriptedHost;

// Drives a real plotter window with hand-made Qt events and reads the result from its widgets,
// from the state behind Logic() and from the pixels of its canvases. Positions are given in twips
// and turned into pixels before they are sent. A scripted host supplies file names and records
// dialogs, messages, prints and shown windows, so its answers must be queued before the click that
// asks for them. The fixture gives each test its own window and calculator, while the last tests
// build theirs to follow reopening and zoom.
QColor Face(QWidget* w) {
  return w->palette().color(QPalette::Window);
}
QColor BoxFace(QLineEdit* w) {
  return w->palette().color(QPalette::Base);
}
QString Text(QLabel* l) {
  return l->text();
}

// A position given in twips inside a picture box, in its pixels.
QPointF AtTwips(double x, double y) {
  // The quotient stays fractional; nothing is rounded here, unlike the whole pixel numbers that Px
  // gives for looking into an image.
  return {x / kTwipsPerPixel, y / kTwipsPerPixel};
}

// Press and release land on the same point with no move between them, so a test that needs
// tracking first must send its own MouseMove.
void ClickAt(QWidget* w, QPointF at) {
  SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// Each character goes straight to the widget as a key press with key code 0, so the box inserts
// the event's text. The box needs no focus for this, and unlike setText() it makes QLineEdit emit
// textEdited, once per character: "45" reports "4" and then "45".
void TypeInto(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

// Sends the focus event alone. The application's focus widget doesn't change, so hasFocus() is no
// use after this call; what runs is the widget's own handling of the event, for which the reason
// can matter.
void Focus(QWidget* w, bool in, Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(w, &e);
}

// The window is held by a QPointer because it can delete itself when the user leaves the plotter;
// the pointer then reads null instead of dangling.
class PlotterWindowTest : public ::testing::Test {
 protected:
  // The calculator is started and the figure filled before the window is built on them. The second
  // folder is a temporary one that vanishes with the fixture, so files saved by a test don't
  // outlive it.
  PlotterWindowTest() {
    calc.Start();
    figure.Angle = {90, 90};
    figure.Radius = {0, 500};
    folders = FindDataFolders(QRV_DATA_DIR, dir.path().toStdString());
    window = new PlotterWindow(calc, figure, host, folders);
  }
  // Runs before the members are destroyed, so the window goes while the calculator, figure and
  // host it was given still exist. If the window has already deleted itself, this deletes null,
  // which does nothing.
  ~PlotterWindowTest() override { delete window.data(); }

  Calculator calc;
  PointerFigure figure;
  ScriptedHost host;
  QTemporaryDir dir;
  DataFolders folders;
  QPointer<PlotterWindow> window;
};

TEST_F(PlotterWindowTest, EveryControlInPlaceAsLoaded) {
  EXPECT_EQ(window->windowTitle(), "Quorvance Plotter");
  EXPECT_EQ(window->size(), TwipsRect(0, 0, 7860, 5628).size());
  // Equal minimum and maximum sizes mean that the user can't resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());

  // The expected set-up of one scroll bar: small is the arrow step and large the page step. The
  // magnification bar counts in tenths, so its starting value 10 is factor 1 and 20 is factor 2.
  struct Bar {
    QScrollBar* bar;
    Qt::Orientation o;
    int min, max, small, large, value;
  };
  for (const Bar& b : {Bar{window->XSlideBar(), Qt::Horizontal, -10000, 10000, 10, 100, 0},
                       Bar{window->YSlideBar(), Qt::Vertical, -10000, 10000, 10, 100, 0},
                       Bar{window->MagnificationBar(), Qt::Horizontal, 1, 50, 1, 10, 10}}) {
    EXPECT_EQ(b.bar->orientation(), b.o);
    EXPECT_EQ(b.bar->minimum(), b.min);
    EXPECT_EQ(b.bar->maximum(), b.max);
    EXPECT_EQ(b.bar->singleStep(), b.small);
    EXPECT_EQ(b.bar->pageStep(), b.large);
    EXPECT_EQ(b.bar->value(), b.value);
  }
  EXPECT_EQ(window->PlotAreaBox()->geometry(), TwipsRect(480, 240, 3000, 3000));
  EXPECT_EQ(window->CompassBox()->geometry(), TwipsRect(3720, 120, 4092, 4092));
  EXPECT_EQ(window->ScalerBox()->geometry(), TwipsRect(480, 4320, 3012, 350));
  EXPECT_EQ(window->ScaleSpinButton()->geometry(), TwipsRect(120, 4320, 372, 372));
  EXPECT_EQ(window->CenterButton()->text(), "C");
  EXPECT_EQ(window->PolarXBox()->geometry(), TwipsRect(720, 3720, 1092, 360));
  EXPECT_EQ(window->CurRadiusBox()->geometry(), TwipsRect(6000, 4320, 1572, 360));
  EXPECT_EQ(window->PlotTypeLabel(0)->text(), "Coordinates");
  EXPECT_EQ(window->PlotTypeLabel(1)->text(), "Distances");
  EXPECT_EQ(window->PlotTypeLabel(2)->text(), "Angles");
  EXPECT_EQ(window->PlotTypeLabel(2)->geometry(), TwipsRect(2500, 3480, 996, 180));
  const char* strip[5] = {"Reset", "Save", "Panel", "Copy", "Print"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window->Strip()->Button(i)->text(), strip[i]);
  EXPECT_EQ(window->Strip()->Button(0)->geometry(), TwipsRect(720, 5280, 1248, 192));

  // The load's captions; the designed ones that the load leaves alone.
  EXPECT_EQ(Text(window->Caption("CenterMark")), " 0 / 0");
  EXPECT_EQ(Text(window->Caption("AngleType")), "Angles in degrees");
  // An inch is 1440 twips and a unit is 100 twips at load, hence 14.4 units to the inch.
  EXPECT_EQ(Text(window->Caption("IntReg")), "1 inch = 14.4 measurement units");
  // The spacing is part of the check: the load's caption has one blank before the 1 and one after
  // it, while a moved bar writes two blanks before the number and none after, as in
  // "Magnification:  2".
  EXPECT_EQ(Text(window->Caption("Magnific")), "Magnification: 1 ");
  EXPECT_EQ(Text(window->Caption("TriArea")), "Area of triangle:  ");
  EXPECT_EQ(Text(window->Caption("Label3")), "Magnified");
  EXPECT_EQ(window->CurAngleBox()->text(), "0");
  // Grey is the face of a box whose value is not committed; the later tests expect black once the
  // compass is locked.
  EXPECT_EQ(BoxFace(window->CurAngleBox()), QColor(128, 128, 128));
  // Standby is dark: black on black.
  QLabel* standby = window->Caption("Standby");
  EXPECT_EQ(Face(standby), QColor(0, 0, 0));
  EXPECT_EQ(standby->palette().color(QPalette::WindowText), QColor(0, 0, 0));

  // The grid is on the plot area: the origin's pixel lies on both axes.
  const QImage& plot = window->PlotAreaCanvas().Image();
  EXPECT_EQ(plot.size(), window->PlotAreaBox()->size());
  // The origin starts in the middle of the 3000-twip area, so x = 1500 is the vertical axis at any
  // height. The next check looks 230 twips away from both axes, where the axis colour must not
  // appear.
  EXPECT_EQ(plot.pixelColor(Px(1500), Px(200)), QColor(0, 128, 255));
  EXPECT_EQ(plot.pixelColor(Px(1730), Px(1730)), QColor(64, 64, 64));
}

// The controls themselves come from the window's control table (see the table builder's test);
// the command strip and the window are placed apart from it.
TEST_F(PlotterWindowTest, TheCommandStripAndTheWindowSitWhereDesigned) {
  // The command strip: five labels 1248 wide along the bottom.
  const double lefts[5] = {720, 2160, 3600, 5040, 6444};
  const double heights[5] = {192, 192, 192, 204, 204};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(window->Strip()->Button(i)->geometry(), TwipsRect(lefts[i], 5280, 1248, heights[i]));
  EXPECT_EQ(window->pos(), QPoint(Px(1164), Px(1344)));
}

TEST_F(PlotterWindowTest, TheCompassShowsItsPictureFittedToTheBox) {
  const QImage& picture = window->CompassCanvas().BackgroundPicture();
  ASSERT_FALSE(picture.isNull());
  // The picture is held already scaled to the canvas, not at the size of its file.
  EXPECT_EQ(picture.size(), window->CompassCanvas().Image().size());
  // Without the pictures the compass is black and still works.
  QTemporaryDir empty;
  DataFolders none = FindDataFolders(empty.path().toStdString(), empty.path().toStdString());
  // A second window on the same calculator, figure and host; only the folders differ, so a failure
  // here can come only from the absent pictures.
  PlotterWindow bare(calc, figure, host, none);
  EXPECT_TRUE(bare.CompassCanvas().BackgroundPicture().isNull());
  SendMouse(bare.CompassBox(), QEvent::MouseMove, AtTwips(2000, 1000), Qt::NoButton);
  EXPECT_EQ(bare.CurAngleBox()->text(), " 90");
}

// Follows each control into the logic and back. The slider moves the origin in twips: 300 puts the
// vertical axis at 1500 + 300 = 1800. Doubling the magnification also doubles the offset to 600,
// and the logic writes that back into the bar.
TEST_F(PlotterWindowTest, SlidersAndMagnificationReachTheLogic) {
  window->XSlideBar()->setValue(300);
  EXPECT_EQ(Text(window->Caption("CenterMark")), " 300 / 0");
  EXPECT_EQ(window->PlotAreaCanvas().Image().pixelColor(Px(1800), Px(100)), QColor(0, 128, 255));
  window->MagnificationBar()->setValue(20);
  EXPECT_EQ(window->XSlideBar()->value(), 600);
  EXPECT_EQ(Text(window->Caption("Magnific")), "Magnification:  2");
  // Emitting the signal directly tests the connection without depending on where the arrow is
  // drawn. One step takes the scale from 100 to 101.
  emit window->ScaleSpinButton()->spinUp();
  EXPECT_EQ(window->Logic().State.UnitScale, 101);
  Click(window->CenterButton());
  EXPECT_EQ(window->XSlideBar()->value(), 0);
}

// A move only tracks: it fills the boxes and shows the marker. The first click locks the values
// and the second clears them. The tracked x of -.01 lies a hair left of the centre, which is why
// the triangle's leg is looked for one pixel left of the axis.
TEST_F(PlotterWindowTest, CompassTrackingCommitAndClear) {
  PictureBox* compass = window->CompassBox();
  SendMouse(compass, QEvent::MouseMove, AtTwips(2000, 1000), Qt::NoButton);
  EXPECT_EQ(window->CurAngleBox()->text(), " 90");
  EXPECT_EQ(window->CurRadiusBox()->text(), " 10");
  EXPECT_EQ(window->PolarXBox()->text(), "-.01");
  EXPECT_TRUE(window->Logic().State.MarkerShown);
  ClickAt(compass, AtTwips(2000, 1000));
  EXPECT_TRUE(window->Logic().State.CompassLocked);
  EXPECT_EQ(BoxFace(window->CurAngleBox()), QColor(0, 0, 0));
  EXPECT_TRUE(Text(window->Caption("TriArea")).endsWith(" units"));
  // Straight up from the origin the green vertical leg lies over the hypotenuse.
  EXPECT_EQ(window->PlotAreaCanvas().Image().pixelColor(Px(1500) - 1, Px(1000)), QColor(0, 255, 0));
  ClickAt(compass, AtTwips(2000, 1000));
  EXPECT_FALSE(window->Logic().State.CompassLocked);
  // Clearing doesn't treat the boxes alike: the x box becomes empty, while the angle goes back to
  // the "0" it had at load.
  EXPECT_EQ(window->PolarXBox()->text(), "");
  EXPECT_EQ(window->CurAngleBox()->text(), "0");
}

// By keyboard: Tab reaches the compass and the board; the arrows turn the pointer a degree
// (Shift: ten), Page Up/Down move it a unit out or in, Enter commits the point as a click does.
TEST_F(PlotterWindowTest, TheCompassByKeyboard) {
  window->show();
  QApplication::setActiveWindow(window);
  QWidget* compass = window->CompassBox();
  compass->setFocus(Qt::TabFocusReason);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* angle;
    const char* radius;
  };
  for (const Step& s : {Step{Qt::Key_Right, Qt::NoModifier, " 1", " 10"},
                        Step{Qt::Key_Up, Qt::ShiftModifier, " 11", " 10"},
                        Step{Qt::Key_Left, Qt::NoModifier, " 10", " 10"},
                        Step{Qt::Key_Down, Qt::ShiftModifier, " 0", " 10"},
                        Step{Qt::Key_Down, Qt::NoModifier, " 359", " 10"},
                        Step{Qt::Key_PageUp, Qt::NoModifier, " 359", " 11"},
                        Step{Qt::Key_PageDown, Qt::NoModifier, " 359", " 10"}}) {
    QTest::keyClick(compass, s.key, s.modifiers);
    EXPECT_EQ(window->CurAngleBox()->text().toStdString(), s.angle) << s.key;
    EXPECT_EQ(window->CurRadiusBox()->text().toStdString(), s.radius) << s.key;
  }
  for (int i = 0; i < 30; ++i) QTest::keyClick(compass, Qt::Key_PageUp);
  EXPECT_EQ(window->CurRadiusBox()->text(), " 20") << "no further than the rim";
  QTest::keyClick(compass, Qt::Key_Return);
  EXPECT_TRUE(window->Logic().State.CompassLocked);
  EXPECT_TRUE(Text(window->Caption("TriArea")).endsWith(" units"));
  QTest::keyClick(compass, Qt::Key_Right);
  EXPECT_EQ(window->CurAngleBox()->text(), " 359") << "a committed point stays";
  std::vector<QWidget*> reached;
  window->CurAngleBox()->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  for (QWidget* board : std::initializer_list<QWidget*>{
           window->CompassBox(), window->PlotAreaBox(), window->XSlideBar(), window->YSlideBar(),
           window->MagnificationBar()})
    EXPECT_NE(std::find(reached.begin(), reached.end(), board), reached.end());
}

// Qt delivers a double click as press, release, double-click, release. If the third event counted
// as another press, it would clear what the first had just committed.
TEST_F(PlotterWindowTest, ADoubleClickOnTheCompassCommitsOnce) {
  PictureBox* compass = window->CompassBox();
  const QPointF at = AtTwips(2000, 1000);
  SendMouse(compass, QEvent::MouseMove, at, Qt::NoButton);
  ClickAt(compass, at);
  SendMouse(compass, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
  SendMouse(compass, QEvent::MouseButtonRelease, at, Qt::LeftButton);
  EXPECT_TRUE(window->Logic().State.CompassLocked);
  EXPECT_TRUE(window->Logic().State.TriangleShown);
  // The next single click clears as always.
  ClickAt(compass, at);
  EXPECT_FALSE(window->Logic().State.CompassLocked);
}

// The point is 500 twips straight above the centre at 1500, so the angle is 90 and the radius 500
// / 100 = 5. The y box reads "-5" because y grows downwards as on the screen. No move is needed
// before the click.
TEST_F(PlotterWindowTest, AClickOnThePlotAreaCommitsThePoint) {
  ClickAt(window->PlotAreaBox(), AtTwips(1500, 1000));
  EXPECT_EQ(window->CurAngleBox()->text(), " 90");
  EXPECT_EQ(window->CurRadiusBox()->text(), " 5");
  EXPECT_EQ(window->PolarYBox()->text(), "-5");
  EXPECT_TRUE(window->Logic().State.TriangleShown);
}

TEST_F(PlotterWindowTest, TypedValuesApplyWhenTheBoxLosesTheFocus) {
  QLineEdit* angle = window->CurAngleBox();
  QLineEdit* radius = window->CurRadiusBox();
  Focus(angle, true);
  EXPECT_EQ(BoxFace(angle), QColor(128, 128, 128));
  angle->clear();
  TypeInto(angle, "45");
  radius->clear();
  TypeInto(radius, "5");
  // The logic already holds the typed text at this point, but nothing is computed from it until
  // the focus leaves.
  EXPECT_EQ(window->Logic().CurAngle.Text, "45");
  // Switching to another window is no focus change inside this one.
  Focus(angle, false, Qt::ActiveWindowFocusReason);
  EXPECT_FALSE(window->Logic().State.CompassLocked);
  // One focus loss applies the pair: the radius was typed too, yet only the angle box is sent the
  // event.
  Focus(angle, false);
  EXPECT_TRUE(window->Logic().State.CompassLocked);
  EXPECT_TRUE(window->Logic().State.MarkerShown);
  // 5 × cos 45° is 3.5355, and the box shows it cut to two decimals, not rounded to 3.54.
  EXPECT_EQ(window->PolarXBox()->text(), "3.53");
  EXPECT_EQ(BoxFace(angle), QColor(0, 0, 0));

  QLineEdit* x = window->PolarXBox();
  QLineEdit* y = window->PolarYBox();
  Focus(x, true);
  EXPECT_EQ(BoxFace(x), QColor(128, 128, 128));
  x->clear();
  TypeInto(x, "3");
  y->clear();
  // clear() changes the text from code, for which QLineEdit emits no textEdited. The signal is
  // sent by hand so that the logic learns the box is empty.
  emit y->textEdited("");
  Focus(x, false);
  // An empty box counts as zero and is filled in, so x = 3 and y = 0 give the radius 3 checked
  // next.
  EXPECT_EQ(y->text(), "0");
  EXPECT_EQ(window->CurRadiusBox()->text(), " 3");
  EXPECT_TRUE(window->Logic().State.TriangleShown);
}

TEST_F(PlotterWindowTest, EnterAppliesATypedBoxAsLeavingItDoes) {
  struct Case {
    QLineEdit* box;
    const char* typed;
    bool triangle;  // the rectangular boxes commit the point, the polar ones mark it
  };
  const Case cases[] = {
      {window->CurAngleBox(), "45", false},
      {window->CurRadiusBox(), "5", false},
      {window->PolarXBox(), "3", true},
      {window->PolarYBox(), "-4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window->Logic().PlotResetClick();
    window->Sync();
    c.box->setFocus(Qt::TabFocusReason);
    c.box->selectAll();
    QTest::keyClicks(c.box, c.typed);
    ASSERT_EQ(BoxFace(c.box), QColor(128, 128, 128));  // typed, not yet applied
    QTest::keyClick(c.box, Qt::Key_Return);
    EXPECT_TRUE(window->Logic().State.CompassLocked);
    EXPECT_EQ(BoxFace(c.box), QColor(0, 0, 0));
    EXPECT_EQ(window->Logic().State.TriangleShown, c.triangle);
    EXPECT_EQ(window->Logic().State.MarkerShown, !c.triangle);
  }
  // The caption shows the area of the triangle on the field, and none once a typed angle has
  // erased it.
  EXPECT_TRUE(Text(window->Caption("TriArea")).endsWith(" units"));
  window->CurAngleBox()->setFocus(Qt::TabFocusReason);
  window->CurAngleBox()->selectAll();
  QTest::keyClicks(window->CurAngleBox(), "60");
  QTest::keyClick(window->CurAngleBox(), Qt::Key_Enter);
  EXPECT_FALSE(window->Logic().State.TriangleShown);
  EXPECT_EQ(Text(window->Caption("TriArea")), "Area of triangle:  ");
}

TEST_F(PlotterWindowTest, OutOfRangeGoesThroughTheMessageDialog) {
  QLineEdit* radius = window->CurRadiusBox();
  radius->clear();
  TypeInto(radius, "400");
  Focus(radius, false);
  // Stops the test when no message came, because the lines below index the first one.
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "Coordinates are beyond the range of this plotter.");
  EXPECT_EQ(host.Conversations[0].Caption, "Quorvance 4 Message");
}

TEST_F(PlotterWindowTest, PlotTypeLabelsRecolour) {
  Click(window->PlotTypeLabel(2));
  EXPECT_EQ(window->Logic().State.PlotMode, PlotStyle::Angles);
  EXPECT_EQ(Face(window->PlotTypeLabel(2)), QColor(0, 0, 255));
  EXPECT_EQ(window->PlotTypeLabel(2)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(Face(window->PlotTypeLabel(0)), QColor(48, 48, 48));
}

TEST_F(PlotterWindowTest, CtrlKeysActAsTheStrip) {
  window->show();
  QApplication::setActiveWindow(window);
  window->XSlideBar()->setValue(500);
  QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);  // no Load here: the board stays
  EXPECT_EQ(window->XSlideBar()->value(), 500);
  // Reset has a key of its own, and so has each labelling of the triangle.
  EXPECT_TRUE(window->Strip()->LoadButton()->toolTip().contains("Ctrl+R"));
  QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window->XSlideBar()->value(), 0);
  QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(window->Logic().State.PlotMode, PlotStyle::Distances);
  EXPECT_TRUE(window->PlotTypeLabel(2)->toolTip().contains("Ctrl+3"));
  host.Files.push_back(dir.filePath("keys.bmp").toStdString());
  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(host.FileDialogs.size(), 1u);
  EXPECT_EQ(host.FileDialogs[0].Title, "Save Bitmap");
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(host.Pictures, 1);
  QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Plotter});
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->CurAngleBox())->text(QAccessible::Name),
            "angle");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->PlotTypeLabel(1))->role(),
            QAccessible::Button);
}

TEST_F(PlotterWindowTest, AClickOnAStripLabelLeavesTheFocusInTheBox) {
  // The labels take the focus from Tab only: a click must not make a box lose it (a box that
  // loses the focus applies what was typed there).
  window->show();
  QApplication::setActiveWindow(window);
  // Real focus is needed here, not the bare event of the helper above, and Qt gives hasFocus()
  // only inside the active window; hence the show and activation first.
  window->CurAngleBox()->setFocus();
  Click(window->Strip()->Prnt());
  EXPECT_TRUE(window->CurAngleBox()->hasFocus());
  Click(window->ScaleSpinButton());
  EXPECT_TRUE(window->CurAngleBox()->hasFocus());
  EXPECT_EQ(window->Strip()->Prnt()->focusPolicy(), Qt::TabFocus);
}

TEST_F(PlotterWindowTest, CommandStrip) {
  // Both bars leave their starting values so that the reset has something to undo.
  window->XSlideBar()->setValue(500);
  window->MagnificationBar()->setValue(30);
  Click(window->Strip()->LoadButton());  // "Reset"
  EXPECT_EQ(window->XSlideBar()->value(), 0);
  EXPECT_EQ(window->MagnificationBar()->value(), 10);
  EXPECT_DOUBLE_EQ(window->Logic().State.MagFactor, 1.0);

  const QString path = dir.filePath("plot.bmp");
  host.Files.push_back(path.toStdString());
  Click(window->Strip()->SaveButton());
  ASSERT_EQ(host.FileDialogs.size(), 1u);
  EXPECT_EQ(host.FileDialogs[0].Title, "Save Bitmap");
  // Reading the file back shows that it was written and is a readable image; a missing or broken
  // file gives a null QImage.
  QImage saved(path);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), window->PlotAreaCanvas().Image().size());

  Click(window->Strip()->Cutter());
  EXPECT_EQ(host.Pictures, 1);
  Click(window->Strip()->Prnt());
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Plotter});

  bool unloaded = false;
  // The callback must be set before the panel button is clicked, because that click both shows the
  // panel and unloads the plotter.
  window->OnUnload = [&] { unloaded = true; };
  Click(window->Strip()->FlipPanel());
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
  EXPECT_TRUE(unloaded);
  // The window is deleted with deleteLater(), and no event loop runs in the test, so the pending
  // deletion is carried out by hand. Without this the QPointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// Save offers SVG: the plot area with its grid, triangle and the marker drawn over them in
// exclusive-or, read back at the bitmap's size.
TEST_F(PlotterWindowTest, SavedSvgIsThePlotArea) {
  Plotter& plotter = window->Logic();
  plotter.CurAngle.Text = "30";
  plotter.CurRadius.Text = "10";
  plotter.CompassClick();
  plotter.CurRadius.Text = "5";
  for (const char* angle : {"120", "200"}) {
    plotter.CurAngle.Text = angle;
    plotter.ShowMarker();  // the marker moves: where it was, it is drawn away again
  }
  const QImage drawn = window->PlotAreaCanvas().Image().copy();
  const QString path = dir.filePath("plot.svg");
  host.Files.push_back(path.toStdString());
  Click(window->Strip()->SaveButton());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QImage rendered = test::RenderSvg(file.readAll().toStdString());
  ASSERT_EQ(rendered.size(), drawn.size());
  EXPECT_GT(test::SharedPixels(rendered, drawn), 0.98);
  // The marker (cyan over the grey field in exclusive-or) is there once, as in the bitmap.
  const QRgb marker = qRgb(0 ^ 64, 255 ^ 64, 255 ^ 64);
  const int arms = test::PixelsOf(drawn, marker);
  EXPECT_GT(arms, 20);
  EXPECT_NEAR(test::PixelsOf(rendered, marker), arms, arms / 5);
  EXPECT_TRUE(host.Conversations.empty());
}

// Leaves one plotter with moved bars, closes it through the panel button and opens another. The
// second must start from the load's values, yet pick up the calculator's angle unit as it is at
// that moment.
TEST(PlotterLauncherTest, EachOpeningStartsAfresh) {
  Calculator calc;
  calc.Start();
  PointerFigure figure;
  ScriptedHost host;
  QTemporaryDir dir;
  PlotterLauncher launcher(calc, figure, host,
                           FindDataFolders(QRV_DATA_DIR, dir.path().toStdString()));
  PlotterWindow* first = launcher.Open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(launcher.Open(), first);  // an open plotter is only brought forward
  first->XSlideBar()->setValue(800);
  first->MagnificationBar()->setValue(40);
  Click(first->Strip()->FlipPanel());
  // Carries out the pending deletion, after which the launcher must no longer hold the closed
  // window; otherwise the next opening would return it instead of building a new one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(launcher.Current(), nullptr);

  calc.AngleUnitClick(1);
  PlotterWindow* second = launcher.Open();
  EXPECT_EQ(second->XSlideBar()->value(), 0);
  EXPECT_EQ(second->MagnificationBar()->value(), 10);
  EXPECT_EQ(Text(second->Caption("AngleType")), "Angles in gradians");
  // Destroys the window while the launcher, host and calculator are still alive, since those
  // locals go only at the end of the test.
  delete second;
}

}  // namespace
}  // namespace qrv::shell

namespace qrv::shell {
namespace {

TEST(PlotterWindowZoom, TheCompassTakesTheSharperPictureWhenTheZoomNeedsIt) {
  // At zoom 1 the screen's picture is shrunk to the box; at zoom 2 the box is larger than it,
  // and the picture drawn twice as fine is shrunk instead of the small one being enlarged.
  Calculator calc;
  calc.Start();
  PointerFigure figure;
  ScriptedHost host;
  QTemporaryDir dir;
  const DataFolders folders = FindDataFolders(QRV_DATA_DIR, dir.path().toStdString());
  // The box in device pixels: under Qt's own scaling (QT_SCALE_FACTOR) also at zoom 1.
  for (double zoom : {1.0, 2.0}) {
    // The zoom is a global setting and must be in place before the window is built, because the
    // layout and the picture are worked out from it.
    SetZoom(zoom);
    PlotterWindow window(calc, figure, host, folders);
    const QImage& shown = window.CompassCanvas().BackgroundPicture();
    const QSize box = window.CompassCanvas().Image().size();
    EXPECT_EQ(box, TwipsRect(0, 0, 4092, 4092).size() * window.devicePixelRatioF());
    // Up to 339 device pixels the ordinary picture is enough; a wider box needs the finer one. The
    // choice follows the box's real width and not the zoom, so a scaled screen can call for the
    // finer picture at zoom 1 as well.
    const char* name = box.width() <= 339 ? "nc3.bmp" : "nc3hi.bmp";
    ASSERT_EQ(shown.size(), box) << zoom;
    QImage expected(QString(QRV_DATA_DIR) + "/" + name);
    ASSERT_FALSE(expected.isNull()) << name;
    // The file is scaled with smooth filtering and brought to RGB32 because QImage's comparison
    // needs the same format as well as the same pixels.
    expected = expected.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == expected) << zoom << " " << name;
  }
  // Puts the global zoom back for the tests that run later in the same process.
  SetZoom(1);
}

}  // namespace
}  // namespace qrv::shell
