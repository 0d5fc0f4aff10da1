// The SVG module: Qt's SVG generator, loaded on the first SVG save (see toolkit/svg_module.h).
#include "toolkit/svg_module.h"

#include <QBuffer>
#include <QSvgGenerator>

extern "C" __attribute__((visibility("default"))) bool QrvWriteSvg(
    QSize size, const std::function<void(QPainter&)>& draw, QByteArray& out) {
  QBuffer buffer(&out);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(96);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  QPainter p;
  if (!p.begin(&svg)) return false;
  draw(p);
  return p.end();
}
