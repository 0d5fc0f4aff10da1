/*
 * Draws a bevel as nested one-pixel frames, moving inward after each, and stops early once the
 * remaining rectangle is a single pixel wide or high.
 */
#include "shell/toolkit/bevel.h"

#include <QPainter>

namespace qrv::shell {

void DrawBevel(QPainter& p, const QRect& rect, int width, bool sunken, const QColor& light,
               const QColor& dark) {
  const QColor& tl = sunken ? dark : light;
  const QColor& br = sunken ? light : dark;
  QRect r = rect;
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
    // Painted after the top and left edges, so the top right and bottom left corners take this
    // colour.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    r.adjust(1, 1, -1, -1);
  }
}

}  // namespace qrv::shell
