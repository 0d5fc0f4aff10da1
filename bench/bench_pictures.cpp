// Encoding a chart-sized picture as PNG: Qt's own writer (the peer) beside ours, on the same
// pixels in the same run. The picture is what a chart at zoom 4 holds: a flat background, axes,
// a curve and some text.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "toolkit/pictures.h"

namespace {

QImage ChartPicture() {
  QImage image(1917, 1427, QImage::Format_RGB32);
  image.fill(QColor(64, 0, 0));
  QPainter p(&image);
  p.setPen(QPen(QColor(255, 255, 0), 4));
  p.drawLine(80, 713, 1837, 713);
  p.drawLine(80, 60, 80, 1367);
  QPointF last(80, 713);
  for (int i = 1; i <= 1000; ++i) {
    const double x = 80 + i * 1.757;
    const QPointF next(x, 713 - 600 * std::sin(i * 2 * std::numbers::pi / 1000));
    p.drawLine(last, next);
    last = next;
  }
  QFont font("Liberation Sans");
  font.setPixelSize(40);
  p.setFont(font);
  p.drawText(100, 50, "Simple Sine Wave   x: Angle 0 to 360   y: -1 to 1");
  return image;
}

void BM_PngQtWriter(benchmark::State& state) {
  const QImage image = ChartPicture();
  std::size_t bytes = 0;
  for (auto _ : state) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes = static_cast<std::size_t>(data.size());
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngQtWriter)->Unit(benchmark::kMillisecond);

void BM_PngOurs(benchmark::State& state) {
  const QImage image = ChartPicture();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string data = qrv::shell::EncodePng(image);
    bytes = data.size();
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngOurs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
