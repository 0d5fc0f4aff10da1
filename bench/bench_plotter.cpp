// The plotter's busiest paths: one mouse move over the compass (texts, a pointer figure of 200
// points, the arrow, the marker and the cross) and the grid at its densest setting. The canvas
// is a plain 24-bit raster at 15 twips a pixel with exclusive-or drawing, as the window's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "plotter/plotter.h"

namespace {

using qrv::Color;
using qrv::DrawMode;

// Pixel, Line and Arc all end in Put, which does the clipping and the draw mode; coordinates
// arrive in twips and become pixels by dividing by 15.
class RasterCanvas : public qrv::Canvas {
 public:
  RasterCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), 0) {}
  void SetScale(double, double, double, double) override {}
  void ResetScale() override {}
  double ScaleLeft() const override { return 0; }
  double ScaleTop() const override { return 0; }
  double ScaleWidth() const override { return w_ * 15.0; }
  double ScaleHeight() const override { return h_ * 15.0; }
  // Fills with the back colour whatever the draw mode is; SetBackColor by itself changes no pixel.
  void Clear() override { std::fill(px_.begin(), px_.end(), back_); }
  void SetBackColor(Color c) override { back_ = c; }
  void SetForeColor(Color c) override { fore_ = c; }
  Color ForeColor() const override { return fore_; }
  void SetPenWidth(int) override {}
  void SetDrawMode(DrawMode m) override { mode_ = m; }
  void SetFont(const qrv::FontSettings& f) override { font_ = f; }
  qrv::FontSettings Font() const override { return font_; }
  void Pixel(double x, double y, Color c) override { Put(int(x / 15), int(y / 15), c); }
  // Steps from pixel to pixel in whole numbers, with err holding the distance from the true line.
  // From (0, 0) to (45, 15) twips is pixels (0, 0) to (3, 1): dx 3, dy -1, err 2, and it sets (0,
  // 0), (1, 0) and (2, 1).
  void Line(double x1, double y1, double x2, double y2, Color c) override {
    int ax = int(x1 / 15), ay = int(y1 / 15), bx = int(x2 / 15), by = int(y2 / 15);
    int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1, err = dx + dy;
    // The guard bounds the time of a line that runs far off the raster. Leaving out the last point
    // matters under exclusive-or: a point shared by two joined lines would be flipped twice and
    // vanish.
    for (int guard = 0; guard < 100000; ++guard) {
      if (ax == bx && ay == by) break;  // the last point is left out, as the classic line does
      Put(ax, ay, c);
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, ax += sx;
      if (e2 <= dx) err += dx, ay += sy;
    }
  }
  void Box(double, double, double, double, Color, bool) override {}
  void Circle(double, double, double, Color) override {}
  // Sets 33 separate points at equal angles, both ends included, with no lines between them.
  // Angles are in radians, and the sine is subtracted because y grows downward.
  void Arc(double cx, double cy, double r, double s, double e, Color c) override {
    for (int i = 0; i <= 32; ++i) {
      double a = s + (e - s) * i / 32;
      Pixel(cx + r * std::cos(a), cy - r * std::sin(a), c);
    }
  }
  // Sets no pixels: text costs the measuring and the move of the position, not the drawing of
  // letters.
  void Print(const std::string& s, bool) override { CurrentX += TextWidth(s); }
  double TextWidth(const std::string& s) override { return 60.0 * double(s.size()); }
  double TextHeight(const std::string&) override { return 120; }

 private:
  // Points outside the raster are dropped here, which keeps the index inside px_. In Xor mode a
  // second drawing with the same colour brings back what was there before.
  void Put(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Color& p = px_[static_cast<std::size_t>(y * w_ + x)];
    p = mode_ == DrawMode::Xor ? (p ^ c) : c;
  }
  int w_, h_;
  std::vector<Color> px_;
  Color back_ = 0, fore_ = 0xFFFFFF;
  DrawMode mode_ = DrawMode::Copy;
  qrv::FontSettings font_{"Small Fonts", 6};
};

// Answers at once with empty or fixed results, so no dialog can hold up a timed loop.
class NullHost : public qrv::Host {
 public:
  qrv::ConvAnswer Converse(const qrv::ConvRequest&) override { return {}; }
  std::string AskOpenFile(const qrv::FileDialogSettings&) override { return ""; }
  std::string AskSaveFile(const qrv::FileDialogSettings&) override { return ""; }
  void SetClipboardText(const std::string&) override {}
  std::string ClipboardText() override { return ""; }
  void SetClipboardPicture(qrv::Canvas&) override {}
  bool PrintWindow(qrv::WindowId) override { return true; }
  bool PrintPage(const std::vector<qrv::PrintItem>&) override { return true; }
  void ShowWindow(qrv::WindowId) override {}
  void HideWindow(qrv::WindowId) override {}
};

// The order of the members matters: they are built as declared, and plotter is handed unit, host
// and the three canvases, so it has to come last.
struct Board {
  qrv::FixedAngleUnit unit = qrv::FixedAngleUnit::Degrees();
  NullHost host;
  RasterCanvas plotArea{200, 200}, compass{273, 273}, scaler{201, 24};
  qrv::Plotter plotter{unit, host, plotArea, compass, scaler};
  Board() {
    std::vector<double> angle, radius;
    for (int i = 0; i < 200; ++i) {
      // 200 points 1.8 degrees apart go once round, from 0 to 358.2. Every 25th radius (i = 24,
      // 49, ... 199) is 0, eight in all; the others lie between 250 and 350.
      angle.push_back(i * 1.8);
      radius.push_back(i % 25 == 24 ? 0 : 300 + 50 * std::sin(i * 0.3));
    }
    plotter.SetPointerFigure(angle, radius);
    plotter.Load("");
  }
};

void BM_CompassMouseMove(benchmark::State& state) {
  Board b;
  int i = 0;
  for (auto _ : state) {
    // One degree a move, in radians, starting again after 360 moves. The path is a circle of
    // radius 1500 about (2000, 2000), so it stays between 500 and 3500 on a compass of 273 x 15 =
    // 4095 twips.
    double a = (i++ % 360) * 0.0174533;
    b.plotter.CompassMouseMove(2000 + 1500 * std::cos(a), 2000 - 1500 * std::sin(a));
    benchmark::DoNotOptimize(b.plotter.CurAngle.Text.data());
  }
}
BENCHMARK(BM_CompassMouseMove)->Unit(benchmark::kMicrosecond);

void BM_DrawGridDensest(benchmark::State& state) {
  Board b;
  // The spins are made before the loop, so they are not part of the time.
  for (int k = 0; k < 99; ++k) b.plotter.ScaleSpinDown();
  b.plotter.MagnificationChange(1);  // a unit of 0.1 twips: thinned to one dot a pixel
  for (auto _ : state) b.plotter.DrawGrid();
}
BENCHMARK(BM_DrawGridDensest)->Unit(benchmark::kMillisecond);

// The same call on the board as loaded, to set beside the densest grid. This one is reported in
// microseconds and that one in milliseconds.
void BM_DrawGridDefault(benchmark::State& state) {
  Board b;
  for (auto _ : state) b.plotter.DrawGrid();
}
BENCHMARK(BM_DrawGridDefault)->Unit(benchmark::kMicrosecond);

}  // namespace
