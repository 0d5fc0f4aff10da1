// The toolkit's picture box, geometry and grid on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "shell/qt_host.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

TEST(Geometry, TwipsFollowTheZoom) {
  SetZoom(1);
  EXPECT_EQ(Px(1500), 100);
  EXPECT_EQ(TwipsRect(672, 1032, 7716, 5304), QRect(45, 69, 514, 353));
  SetZoom(2);
  EXPECT_EQ(Px(1500), 200);
  EXPECT_EQ(TwipsRect(15, 15, 30, 30), QRect(2, 2, 4, 4));
  SetZoom(1);
}

TEST(Fonts, DesignFacesMapToInstalledFaces) {
  EXPECT_EQ(MappedFace("Arial"), "Liberation Sans");
  EXPECT_EQ(MappedFace("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(MappedFace("Small Fonts"), "Liberation Sans Narrow");
  EXPECT_EQ(MappedFace("MT Symbol"), "DejaVu Sans");
}

TEST(Fonts, SymbolGlyphsExistInTheirFace) {
  for (const QString& glyph :
       {kLeftArrow, kUpArrow, kDoubleLeftArrow, kRadical, kPlusMinus, kBullet}) {
    QFontMetrics fm(MakeFont("MT Symbol", 9.6, true));
    EXPECT_TRUE(fm.inFont(glyph[0])) << glyph.toStdString();
  }
}

TEST(Fonts, TheSmallFaceIsCrispAtItsSmallSizesAndKeepsItsLineHeight) {
  // Black on white: a crisp text has no other colour; an antialiased one has greys.
  const auto greys = [](const QFont& font) {
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(2, 20, "Recall 3 5 5 [/] Deg $.00");
    }
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y) & 0xFFFFFF;
        n += c != 0 && c != 0xFFFFFF;
      }
    return n;
  };
  const struct {
    double Zoom, Points;
    bool Crisp;
  } cases[] = {
      {1, 6, true},     // 8 pixels: the Memory list, Add/Delete/Recall, RPN/ALG, Deg/Grad/Rad
      {1, 5.4, true},   // 7 pixels
      {1.5, 6, false},  // 12 pixels read well antialiased
      {2, 6, false},
  };
  for (const auto& c : cases) {
    SetZoom(c.Zoom);
    const QFont font = MakeFont("Small Fonts", c.Points);
    if (c.Crisp)
      EXPECT_EQ(greys(font), 0) << c.Zoom << " " << c.Points;
    else
      EXPECT_GT(greys(font), 0) << c.Zoom << " " << c.Points;
    // The lines keep the height the layout's boxes were made for.
    QFont laidOut(MappedFace("Small Fonts"));
    laidOut.setPixelSize(int(std::lround(c.Points * 96 / 72 * c.Zoom)));
    EXPECT_EQ(QFontMetrics(font).height(), QFontMetrics(laidOut).height())
        << c.Zoom << " " << c.Points;
    // Other faces stay antialiased.
    EXPECT_GT(greys(MakeFont("Arial", c.Points)), 0) << c.Zoom << " " << c.Points;
  }
  SetZoom(1);
}

class CanvasTest : public ::testing::Test {
 protected:
  QImageCanvas canvas{QSize(100, 50)};
  QColor At(int x, int y) const { return canvas.Image().pixelColor(x, y); }
};

TEST_F(CanvasTest, DefaultScaleIsTwipsAndUserScaleMapsCorners) {
  EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 1500);
  EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), 750);
  canvas.SetScale(-10, 10, 10, -10);  // y up
  EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), -20);
  const QPointF centre = canvas.ToPixels(0, 0);
  EXPECT_DOUBLE_EQ(centre.x(), 50);
  EXPECT_DOUBLE_EQ(centre.y(), 25);
  EXPECT_DOUBLE_EQ(canvas.ToPixels(-10, 10).y(), 0);
  EXPECT_DOUBLE_EQ(canvas.UserY(50), -10);
}

TEST(CanvasDeviceRatio, DrawsAtTheDeviceResolutionInLayoutCoordinates) {
  // A box of 100 x 50 layout pixels on a screen with two device pixels to each.
  QImageCanvas canvas(QSize(100, 50));
  canvas.SetDeviceRatio(2);
  const QColor white(255, 255, 255), black(0, 0, 0), red(255, 0, 0);
  canvas.SetBackColor(Rgb(255, 255, 255));
  EXPECT_EQ(canvas.Image().size(), QSize(200, 100));
  EXPECT_EQ(canvas.Size(), QSize(100, 50));
  EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 1500);  // twips, as without the ratio
  EXPECT_DOUBLE_EQ(canvas.UserX(50), 750);      // a mouse position in layout pixels
  const auto at = [&](int x, int y) { return canvas.Image().pixelColor(x, y); };

  // A one-pixel line at layout row 10 covers device rows 20 and 21.
  canvas.Line(0, 150, 1500, 150, Rgb(0, 0, 0));
  EXPECT_EQ(at(50, 19), white);
  EXPECT_EQ(at(50, 20), black);
  EXPECT_EQ(at(50, 21), black);
  EXPECT_EQ(at(50, 22), white);
  // A dot at layout (50, 40) is the 2 x 2 device block at (100, 80).
  canvas.Pixel(750, 600, Rgb(255, 0, 0));
  EXPECT_EQ(at(100, 80), red);
  EXPECT_EQ(at(101, 81), red);
  EXPECT_EQ(at(102, 80), white);
  EXPECT_EQ(at(100, 82), white);

  // A picture at device resolution keeps every device pixel; one at layout size is enlarged.
  const auto stripes = [](QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x)
      for (int y = 0; y < size.height(); ++y)
        image.setPixelColor(x, y, x % 2 ? QColor(0, 0, 255) : QColor(255, 255, 0));
    return image;
  };
  canvas.SetBackgroundPicture(stripes(QSize(200, 100)));
  EXPECT_NE(at(0, 0), at(1, 0));
  canvas.SetBackgroundPicture(stripes(QSize(100, 50)));
  EXPECT_EQ(at(0, 0), at(1, 0));
  EXPECT_NE(at(1, 0), at(2, 0));
}

TEST_F(CanvasTest, ClearFillsBackColourAndKeepsBackgroundPicture) {
  canvas.SetBackColor(Rgb(10, 20, 30));
  canvas.Line(0, 0, 1500, 750, Rgb(255, 0, 0));
  canvas.Clear();
  EXPECT_EQ(At(50, 25), QColor(10, 20, 30));
  EXPECT_DOUBLE_EQ(canvas.CurrentX, 0);
  QImage pic(10, 10, QImage::Format_RGB32);
  pic.fill(QColor(1, 2, 3));
  canvas.SetBackgroundPicture(pic);
  canvas.Box(0, 0, 1500, 750, Rgb(255, 255, 255), true);
  canvas.Clear();
  EXPECT_EQ(At(5, 5), QColor(1, 2, 3));
  EXPECT_EQ(At(50, 25), QColor(10, 20, 30));
}

TEST_F(CanvasTest, ExclusiveOrDrawingTwiceRestoresThePicture) {
  canvas.SetBackColor(Rgb(64, 64, 64));
  canvas.Circle(750, 375, 300, Rgb(0, 255, 0));
  const QImage before = canvas.Image();
  canvas.SetDrawMode(DrawMode::Xor);
  canvas.SetPenWidth(2);
  canvas.Line(0, 0, 1500, 750, Rgb(255, 255, 0));
  canvas.Box(100, 100, 900, 600, Rgb(0, 0, 255), false);
  canvas.Arc(750, 375, 200, 0, 3, Rgb(255, 0, 255));
  EXPECT_NE(canvas.Image(), before);
  canvas.Arc(750, 375, 200, 0, 3, Rgb(255, 0, 255));
  canvas.Box(100, 100, 900, 600, Rgb(0, 0, 255), false);
  canvas.Line(0, 0, 1500, 750, Rgb(255, 255, 0));
  EXPECT_EQ(canvas.Image(), before);
}

TEST_F(CanvasTest, PrintMovesThePositionLikeTheClassicPrint) {
  canvas.SetFont(FontSettings{"Arial", 9, false, false, false});
  const double h = canvas.TextHeight("Ag");
  const double w = canvas.TextWidth("Ag");
  EXPECT_GT(h, 0);
  EXPECT_GT(w, 0);
  EXPECT_DOUBLE_EQ(canvas.TextHeight("a\r\nb"), 2 * h);
  canvas.CurrentX = 100;
  canvas.CurrentY = 50;
  canvas.Print("Ag", false);
  EXPECT_DOUBLE_EQ(canvas.CurrentX, 100 + w);
  EXPECT_DOUBLE_EQ(canvas.CurrentY, 50);
  canvas.Print("Ag");
  EXPECT_DOUBLE_EQ(canvas.CurrentX, 0);
  EXPECT_DOUBLE_EQ(canvas.CurrentY, 50 + h);
  // With the y axis turned upwards "one line lower" is still down on the screen.
  canvas.SetScale(0, 100, 100, 0);
  canvas.CurrentX = 0;
  canvas.CurrentY = 90;
  canvas.Print("x");
  EXPECT_LT(canvas.CurrentY, 90);
}

TEST_F(CanvasTest, BitmapRoundTrip) {
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("pic.bmp").toStdString();
  canvas.SetBackColor(Rgb(255, 255, 255));
  canvas.Box(0, 0, 300, 300, Rgb(200, 0, 0), true);
  std::string error;
  ASSERT_TRUE(WritePictureAtomic(path, canvas, PictureFormat::Bmp, error)) << error;
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(2), QByteArray("BM"));
  QImageCanvas other{QSize(100, 50)};
  ASSERT_TRUE(other.LoadBitmap(path));
  EXPECT_EQ(other.Image().pixelColor(5, 5), QColor(200, 0, 0));
  EXPECT_EQ(other.Image().pixelColor(60, 30), QColor(255, 255, 255));
  EXPECT_FALSE(other.LoadBitmap(path + ".missing"));
}

// Reads the PNG chunk types in order; empty when the bytes are not a PNG stream.
std::vector<std::string> PngChunks(const std::string& png) {
  std::vector<std::string> chunks;
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(png[at + i])); };
    const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    chunks.push_back(png.substr(at + 4, 4));
    at += 12 + length;
  }
  return chunks;
}

TEST(Pictures, PngHoldsThePixelsAsTheyWereDrawn) {
  // An opaque picture, and one with an alpha channel that must keep it.
  QImage opaque(37, 23, QImage::Format_RGB32);
  QImage translucent(19, 5, QImage::Format_ARGB32);
  for (QImage* image : {&opaque, &translucent}) {
    for (int y = 0; y < image->height(); ++y)
      for (int x = 0; x < image->width(); ++x)
        image->setPixel(x, y, qRgba(x * 7 % 256, y * 11 % 256, (x * y) % 256, 255 - x * 3));
  }
  for (const QImage* image : {&opaque, &translucent}) {
    const std::string png = EncodePng(*image);
    const std::vector<std::string> chunks = PngChunks(png);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    // Colour type 2 (RGB) for the opaque picture, 6 (RGBA) for the other.
    EXPECT_EQ(int(png[25]), image->hasAlphaChannel() ? 6 : 2);
    QImage back;
    ASSERT_TRUE(
        back.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
    ASSERT_EQ(back.size(), image->size());
    int wrong = 0;
    for (int y = 0; y < image->height(); ++y)
      for (int x = 0; x < image->width(); ++x) wrong += back.pixel(x, y) != image->pixel(x, y);
    EXPECT_EQ(wrong, 0) << image->width() << "x" << image->height();
  }
  // Another format is converted first, with the same pixels.
  QImage rgb888 = opaque.convertToFormat(QImage::Format_RGB888);
  QImage back;
  const std::string png = EncodePng(rgb888);
  ASSERT_TRUE(
      back.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), opaque);
  EXPECT_EQ(EncodePng(QImage()), "");
}

TEST(AfterFirstFrameTest, WorkWaitsForTheFirstPaintAndRunsOnce) {
  QWidget window;
  window.resize(40, 30);
  int runs = 0;
  AfterFirstFrame later(&window, [&runs] { ++runs; });
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0);  // nothing painted yet
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.repaint();  // the first frame, if showing has not painted it yet
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(later.Done());
  window.repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

TEST(GridTest, FixedHeadersCellsAndBlockText) {
  Grid grid;
  grid.SetRows(4);
  grid.SetCols(3);
  grid.SetText(0, 1, "x1");
  grid.SetText(2, 0, "y2");
  grid.SetText(1, 1, "a");
  grid.SetText(1, 2, "b");
  grid.SetText(2, 1, "c");
  grid.SetText(2, 2, "d");
  EXPECT_EQ(grid.Text(0, 1), "x1");
  EXPECT_EQ(grid.Text(2, 0), "y2");
  grid.SelectBlock(1, 1, 2, 2);
  EXPECT_EQ(grid.BlockText(), "a\tb\rc\td");
  grid.SetCurrent(3, 2);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
}

TEST(FileDialogs, FiltersBecomeQtFilters) {
  EXPECT_EQ(QtFilters("Tables (*.qvt)|*.qvt|All|*.*"),
            QStringList({"Tables (*.qvt)", "All (*.*)"}));
}

// The desktop's own dialog is allowed (Qt falls back to its own where the desktop has none), set
// up with the filters, the chosen filter, the default extension and the initial name.
TEST(FileDialogs, SetUpAsThePlatformDialogWithTheFiltersAndDefaults) {
  FileDialogSettings settings;
  settings.Title = "Save Table";
  settings.Filter = "Tables (*.qvt)|*.qvt|Comma-separated (*.csv)|*.csv|All|*.*";
  settings.DefaultExt = "qvt";
  settings.FilterIndex = 2;
  settings.InitialName = "cylinder.qvt";
  QFileDialog save;
  ConfigureFileDialog(save, settings, true);
  EXPECT_FALSE(save.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(save.windowTitle(), "Save Table");
  EXPECT_EQ(save.nameFilters(),
            QStringList({"Tables (*.qvt)", "Comma-separated (*.csv)", "All (*.*)"}));
  EXPECT_EQ(save.selectedNameFilter(), "Comma-separated (*.csv)");
  EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save.defaultSuffix(), "qvt");
  // A name without an extension takes the chosen filter's, or the default under "All".
  emit save.filterSelected("Comma-separated (*.csv)");
  EXPECT_EQ(save.defaultSuffix(), "csv");
  emit save.filterSelected("All (*.*)");
  EXPECT_EQ(save.defaultSuffix(), "qvt");

  settings.FilterIndex = 9;  // beyond the list: the dialog's first filter stays chosen
  QFileDialog open;
  ConfigureFileDialog(open, settings, false);
  EXPECT_FALSE(open.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(open.selectedNameFilter(), "Tables (*.qvt)");
}

}  // namespace
}  // namespace qrv::shell

namespace qrv::shell {
namespace {

TEST(QtHostTest, ShowsHidesAndLoadsWindowsOnDemand) {
  QtHost host;
  QWidget chart;
  host.RegisterWindow(WindowId::Chart, &chart);
  host.ShowWindow(WindowId::Chart);
  EXPECT_TRUE(chart.isVisible());
  host.HideWindow(WindowId::Chart);
  EXPECT_FALSE(chart.isVisible());
  EXPECT_EQ(host.Window(WindowId::Chart), &chart);

  // A window loaded on demand is shown through its own function.
  std::vector<bool> asked;
  host.RegisterWindow(WindowId::Plotter, [&](bool show) { asked.push_back(show); });
  host.ShowWindow(WindowId::Plotter);
  host.HideWindow(WindowId::Plotter);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  host.ShowWindow(WindowId::About);  // never registered: nothing happens
}

TEST(QtHostTest, ClipboardTextRoundTrip) {
  QtHost host;
  host.SetClipboardText("12.5\t3");
  EXPECT_EQ(host.ClipboardText(), "12.5\t3");
  QImageCanvas picture{QSize(8, 8)};
  picture.SetBackColor(Rgb(0, 0, 255));
  host.SetClipboardPicture(picture);
  EXPECT_EQ(ClipboardImage().pixelColor(3, 3), QColor(0, 0, 255));
}

}  // namespace
}  // namespace qrv::shell

namespace qrv::shell {
namespace {

// The focused control shows a frame around it at every zoom: the inner ring contrasts with its
// face (white against red, black against yellow), the outer ring is the other colour, and the
// control's own pixels are left as they are.
TEST(FocusFrame, ShowsAroundTheFocusedControlAgainstItsFace) {
  for (double zoom : {1.0, 2.0}) {
    SetZoom(zoom);
    InstallFocusFrame();
    QWidget window;
    window.setFixedSize(Px(3000), Px(1500));
    auto* red = new PushButton("Solve", &window);
    red->SetFace(Rgb(255, 0, 0));
    Place(red, 300, 300, 900, 500);
    auto* yellow = new PushButton("Save", &window);
    yellow->SetFace(Rgb(255, 255, 0));
    Place(yellow, 1800, 300, 900, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    const int u = std::max(1, int(std::lround(zoom)));
    struct Case {
      PushButton* control;
      QColor inner, outer;
    };
    for (const Case& c : {Case{red, Qt::white, Qt::black}, Case{yellow, Qt::black, Qt::white}}) {
      c.control->setFocus(Qt::TabFocusReason);
      QWidget* frame = FocusFrameOf(&window);
      ASSERT_NE(frame, nullptr) << zoom;
      EXPECT_EQ(frame->geometry(), c.control->geometry().adjusted(-3 * u, -3 * u, 3 * u, 3 * u));
      const QImage shot = window.grab().toImage();
      const QRect r = c.control->geometry();
      const int midY = r.center().y();
      EXPECT_EQ(shot.pixelColor(r.left() - 1, midY), c.inner) << zoom;
      EXPECT_EQ(shot.pixelColor(r.left() - 2 * u, midY), c.inner) << zoom;
      EXPECT_EQ(shot.pixelColor(r.left() - 3 * u, midY), c.outer) << zoom;
      EXPECT_EQ(shot.pixelColor(r.center().x(), r.top() - 3 * u), c.outer) << zoom;
      // The face itself is not drawn over.
      EXPECT_EQ(shot.pixelColor(r.left() + 3 * u, r.top() + 3 * u),
                c.control->grab().toImage().pixelColor(3 * u, 3 * u))
          << zoom;
    }
    // The focus gone to another window, the frame goes too.
    QWidget other;
    auto* box = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    box->setFocus();
    EXPECT_EQ(FocusFrameOf(&window), nullptr);
  }
  SetZoom(1);
}

}  // namespace
}  // namespace qrv::shell
