// The parts of the stock controls (scroll bars, drop-down buttons) and of our spin buttons grow
// with the zoom like the layout, and a picture shipped at several resolutions is taken at the
// one that fills its box without enlarging.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <functional>

#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

// Rows and columns of dark pixels (an arrow) inside a button, away from its edges.
QSize ArrowExtent(const QImage& image, const QRect& button) {
  const int inset = 2 * std::max(1, int(std::lround(Zoom())));
  const QRect inside = button.adjusted(inset, inset, -inset, -inset);
  int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixelColor(x, y).lightness() < 60) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return bottom < 0 ? QSize() : QSize(right - left + 1, bottom - top + 1);
}

struct Part {
  QSize Size;   // of the button that holds the arrow
  QSize Arrow;  // of the arrow in it
};

Part ScrollBarButton() {
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 100);
  const int extent = bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar);
  bar.resize(extent, Px(3000));
  const QRect button(0, 0, extent, extent);  // the up arrow's square
  return {button.size(), ArrowExtent(bar.grab().toImage(), button)};
}

Part PlacedScrollBarButton() {
  // A bar placed by the layout, as the plotter's sliders are.
  QScrollBar bar(Qt::Horizontal);
  bar.setRange(0, 100);
  Place(&bar, 0, 0, 6000, 252);
  QStyleOptionSlider opt;
  opt.initFrom(&bar);
  opt.orientation = Qt::Horizontal;
  opt.minimum = 0;
  opt.maximum = 100;
  opt.pageStep = 10;
  opt.subControls = QStyle::SC_All;
  const QRect button =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, &bar);
  return {button.size(), ArrowExtent(bar.grab().toImage(), button)};
}

Part ComboArrow() {
  QComboBox combo;
  combo.setEditable(true);
  Place(&combo, 0, 0, 4752, 288);
  QStyleOptionComboBox opt;
  opt.initFrom(&combo);
  opt.editable = true;
  opt.subControls = QStyle::SC_All;
  const QRect button =
      combo.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, &combo);
  return {button.size(), ArrowExtent(combo.grab().toImage(), button)};
}

Part SpinArrow() {
  SpinButton spin(Qt::Vertical);
  Place(&spin, 0, 0, 372, 480);  // the table window's row spinner
  const QRect half(0, 0, spin.width(), spin.height() / 2);
  return {half.size(), ArrowExtent(spin.grab().toImage(), half)};
}

TEST(ZoomedParts, ButtonsAndArrowsGrowWithTheZoom) {
  const std::vector<std::pair<const char*, std::function<Part()>>> parts = {
      {"scroll bar", ScrollBarButton},
      {"placed scroll bar", PlacedScrollBarButton},
      {"drop-down list", ComboArrow},
      {"spin button", SpinArrow},
  };
  for (const auto& [name, make] : parts) {
    SetZoom(1);
    const Part one = make();
    SetZoom(2);
    const Part two = make();
    SetZoom(1);
    ASSERT_FALSE(one.Arrow.isEmpty()) << name;
    EXPECT_NEAR(two.Size.width(), 2 * one.Size.width(), 1) << name;
    EXPECT_NEAR(two.Size.height(), 2 * one.Size.height(), 1) << name;
    // The arrow's rows (its short side) double: four at zoom 1, eight at 2.
    const auto rows = [](QSize arrow) { return std::min(arrow.width(), arrow.height()); };
    EXPECT_EQ(rows(two.Arrow), 2 * rows(one.Arrow)) << name;
  }
}

TEST(SharpPicture, TakesTheFirstThatFillsTheBoxElseTheLargest) {
  QTemporaryDir dir;
  auto write = [&](const char* name, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = QDir(dir.path()).filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path.toStdString();
  };
  const std::string small = write("small.bmp", 100), large = write("large.bmp", 300);
  const std::string missing = QDir(dir.path()).filePath("none.bmp").toStdString();
  const struct {
    std::vector<std::string> Paths;
    int Box, Side;  // the box in device pixels, the side of the picture taken (0: none)
  } cases[] = {
      {{small, large}, 100, 100},   // the first fills its box exactly
      {{small, large}, 80, 100},    // and is only shrunk
      {{small, large}, 150, 300},   // too small: the sharper one
      {{large, small}, 80, 300},    // the order is the preference
      {{small, large}, 600, 300},   // none fills it: the largest
      {{missing, small}, 50, 100},  // a missing file is passed over
      {{missing}, 50, 0},
  };
  for (const auto& c : cases) {
    const QImage picture = LoadSharpPicture(c.Paths, QSize(c.Box, c.Box));
    EXPECT_EQ(picture.width(), c.Side) << c.Box;
  }
}

}  // namespace
}  // namespace qrv::shell
