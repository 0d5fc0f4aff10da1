#include "toolkit/bevel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/geometry.h"

namespace qrv::shell {

void DrawBevel(QPainter& p, const QRect& rect, int width, bool sunken, const QColor& light,
               const QColor& dark) {
  const QColor& tl = sunken ? dark : light;
  const QColor& br = sunken ? light : dark;
  QRect r = rect;
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    r.adjust(1, 1, -1, -1);
  }
}

int ArrowSize() {
  return std::max(2, int(std::lround(4 * Zoom())));
}

void DrawArrow(QPainter& p, const QRect& rect, Qt::ArrowType direction, const QColor& colour,
               int size) {
  const bool across = direction == Qt::LeftArrow || direction == Qt::RightArrow;
  const int length = across ? rect.height() : rect.width();  // room for the widest row
  const int depth = across ? rect.width() : rect.height();   // room for the rows
  int rows = size > 0 ? size : ArrowSize();
  rows = std::min({rows, (length + 1) / 2, depth});
  if (rows < 1) return;
  const QPoint c = rect.center();
  // The widest row lies on the centre line less half the arrow, so the arrow looks centred.
  const int base = (across ? c.x() : c.y()) - (rows - 1) / 2;
  for (int i = 0; i < rows; ++i) {
    const int half = rows - 1 - i;  // the widest row is 2 * rows - 1 pixels
    const bool forward = direction == Qt::DownArrow || direction == Qt::RightArrow;
    const int at = forward ? base + i : base + rows - 1 - i;
    if (across)
      p.fillRect(QRect(at, c.y() - half, 1, 2 * half + 1), colour);
    else
      p.fillRect(QRect(c.x() - half, at, 2 * half + 1, 1), colour);
  }
}

}  // namespace qrv::shell
