// The plotter window's wiring: its controls as laid out, events reaching the plotter logic and
// its state coming back into the controls, the command strip, and the load-afresh life cycle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>

#include "scripted_host.h"
#include "shell/command_strip.h"
#include "shell/plotter_window.h"
#include "shell/toolkit/toolkit.h"

namespace qrv::shell {
namespace {

using qrv::testing::ScriptedHost;

QColor Face(QWidget* w) {
  return w->palette().color(QPalette::Window);
}
QColor BoxFace(QLineEdit* w) {
  return w->palette().color(QPalette::Base);
}
QString Text(QLabel* l) {
  return l->text();
}

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  const QPointF global = w->mapToGlobal(at);
  Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, at, global, button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// A position given in twips inside a picture box, in its pixels.
QPointF AtTwips(double x, double y) {
  return {x / kTwipsPerPixel, y / kTwipsPerPixel};
}

void ClickAt(QWidget* w, QPointF at) {
  SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

void Click(QWidget* w) {
  ClickAt(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

void TypeInto(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

void Focus(QWidget* w, bool in, Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(w, &e);
}

class PlotterWindowTest : public ::testing::Test {
 protected:
  PlotterWindowTest() {
    calc.Start();
    figure.Angle = {90, 90};
    figure.Radius = {0, 500};
    folders = FindDataFolders(QRV_DATA_DIR, dir.path().toStdString());
    window = new PlotterWindow(calc, figure, host, folders);
  }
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
  EXPECT_EQ(window->minimumSize(), window->maximumSize());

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
  EXPECT_EQ(Text(window->Caption("IntReg")), "1 inch = 14.4 measurement units");
  EXPECT_EQ(Text(window->Caption("Magnific")), "Magnification: 1 ");
  EXPECT_EQ(Text(window->Caption("TriArea")), "Area of triangle:  ");
  EXPECT_EQ(Text(window->Caption("Label3")), "Magnified");
  EXPECT_EQ(window->CurAngleBox()->text(), "0");
  EXPECT_EQ(BoxFace(window->CurAngleBox()), QColor(128, 128, 128));
  // Standby is dark: black on black.
  QLabel* standby = window->Caption("Standby");
  EXPECT_EQ(Face(standby), QColor(0, 0, 0));
  EXPECT_EQ(standby->palette().color(QPalette::WindowText), QColor(0, 0, 0));

  // The grid is on the plot area: the origin's pixel lies on both axes.
  const QImage& plot = window->PlotAreaCanvas().Image();
  EXPECT_EQ(plot.size(), window->PlotAreaBox()->size());
  EXPECT_EQ(plot.pixelColor(Px(1500), Px(200)), QColor(0, 128, 255));
  EXPECT_EQ(plot.pixelColor(Px(1730), Px(1730)), QColor(64, 64, 64));
}

TEST_F(PlotterWindowTest, TheCompassShowsItsPictureFittedToTheBox) {
  const QImage& picture = window->CompassCanvas().BackgroundPicture();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->CompassCanvas().Image().size());
  // Without the pictures the compass is black and still works.
  QTemporaryDir empty;
  DataFolders none = FindDataFolders(empty.path().toStdString(), empty.path().toStdString());
  PlotterWindow bare(calc, figure, host, none);
  EXPECT_TRUE(bare.CompassCanvas().BackgroundPicture().isNull());
  SendMouse(bare.CompassBox(), QEvent::MouseMove, AtTwips(2000, 1000), Qt::NoButton);
  EXPECT_EQ(bare.CurAngleBox()->text(), " 90");
}

TEST_F(PlotterWindowTest, SlidersAndMagnificationReachTheLogic) {
  window->XSlideBar()->setValue(300);
  EXPECT_EQ(Text(window->Caption("CenterMark")), " 300 / 0");
  EXPECT_EQ(window->PlotAreaCanvas().Image().pixelColor(Px(1800), Px(100)), QColor(0, 128, 255));
  window->MagnificationBar()->setValue(20);
  EXPECT_EQ(window->XSlideBar()->value(), 600);
  EXPECT_EQ(Text(window->Caption("Magnific")), "Magnification:  2");
  emit window->ScaleSpinButton()->spinUp();
  EXPECT_EQ(window->Logic().State.UnitScale, 101);
  Click(window->CenterButton());
  EXPECT_EQ(window->XSlideBar()->value(), 0);
}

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
  EXPECT_EQ(window->PolarXBox()->text(), "");
  EXPECT_EQ(window->CurAngleBox()->text(), "0");
}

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
  EXPECT_EQ(window->Logic().CurAngle.Text, "45");
  // Switching to another window is no focus change inside this one.
  Focus(angle, false, Qt::ActiveWindowFocusReason);
  EXPECT_FALSE(window->Logic().State.CompassLocked);
  Focus(angle, false);
  EXPECT_TRUE(window->Logic().State.CompassLocked);
  EXPECT_TRUE(window->Logic().State.MarkerShown);
  EXPECT_EQ(window->PolarXBox()->text(), "3.53");
  EXPECT_EQ(BoxFace(angle), QColor(0, 0, 0));

  QLineEdit* x = window->PolarXBox();
  QLineEdit* y = window->PolarYBox();
  Focus(x, true);
  EXPECT_EQ(BoxFace(x), QColor(128, 128, 128));
  x->clear();
  TypeInto(x, "3");
  y->clear();
  emit y->textEdited("");
  Focus(x, false);
  EXPECT_EQ(y->text(), "0");
  EXPECT_EQ(window->CurRadiusBox()->text(), " 3");
  EXPECT_TRUE(window->Logic().State.TriangleShown);
}

TEST_F(PlotterWindowTest, OutOfRangeGoesThroughTheMessageDialog) {
  QLineEdit* radius = window->CurRadiusBox();
  radius->clear();
  TypeInto(radius, "400");
  Focus(radius, false);
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "Coordinates are beyond the range of this plotter.");
  EXPECT_EQ(host.Conversations[0].Caption, "Quorvance 4 Message");
}

TEST_F(PlotterWindowTest, PlotTypeLabelsRecolour) {
  Click(window->PlotTypeLabel(2));
  EXPECT_EQ(window->Logic().State.PlotMode, 2);
  EXPECT_EQ(Face(window->PlotTypeLabel(2)), QColor(0, 0, 255));
  EXPECT_EQ(window->PlotTypeLabel(2)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(Face(window->PlotTypeLabel(0)), QColor(48, 48, 48));
}

TEST_F(PlotterWindowTest, CommandStrip) {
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
  QImage saved(path);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), window->PlotAreaCanvas().Image().size());

  Click(window->Strip()->Cutter());
  EXPECT_EQ(host.Pictures, 1);
  Click(window->Strip()->Prnt());
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Plotter});

  bool unloaded = false;
  window->OnUnload = [&] { unloaded = true; };
  Click(window->Strip()->FlipPanel());
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
  EXPECT_TRUE(unloaded);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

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
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(launcher.Current(), nullptr);

  calc.AngleUnitClick(1);
  PlotterWindow* second = launcher.Open();
  EXPECT_EQ(second->XSlideBar()->value(), 0);
  EXPECT_EQ(second->MagnificationBar()->value(), 10);
  EXPECT_EQ(Text(second->Caption("AngleType")), "Angles in gradians");
  delete second;
}

}  // namespace
}  // namespace qrv::shell
