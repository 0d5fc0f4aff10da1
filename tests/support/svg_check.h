// Reading a written SVG back with Qt's SVG renderer, to compare it with the bitmap it stands for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <string>

namespace qrv::test {

// The document rendered at its own size; a null image when Qt cannot read it.
inline QImage RenderSvg(const std::string& svg) {
  QSvgRenderer reader(QByteArray::fromStdString(svg));
  if (!reader.isValid()) return QImage();
  QImage image(reader.defaultSize(), QImage::Format_RGB32);
  image.fill(Qt::magenta);  // shows through wherever the document leaves a hole
  QPainter p(&image);
  reader.render(&p);
  return image;
}

// The share of pixels of two pictures of one size whose colours differ by at most `tolerance`
// in every channel (the antialiased edges of a rendered vector picture stay within a small one).
inline double SharedPixels(const QImage& a, const QImage& b, int tolerance = 48) {
  if (a.size() != b.size() || a.isNull()) return 0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  long same = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      if (std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(q)) <= tolerance)
        ++same;
    }
  }
  return double(same) / (double(x.width()) * x.height());
}

// How many pixels of a picture have exactly this colour.
inline int PixelsOf(const QImage& image, QRgb colour) {
  const QImage x = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) n += (x.pixel(col, row) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

}  // namespace qrv::test
