/*
 * Draws a two-part spin button and turns clicks into spinUp or spinDown. Half gives the area of
 * each part to both painting and hit testing, so what is drawn and what reacts agree. The mouse
 * methods keep the held part in pressed_: 1 for up, -1 for down, 0 for none.
 */
#include "shell/toolkit/spin_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "shell/toolkit/bevel.h"
#include "shell/toolkit/geometry.h"

namespace qrv::shell {

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {}

// Up is the right half when horizontal and the top half when vertical. The second half takes the
// odd pixel: a width of 17 splits into 8 for down and 9 for up.
QRect SpinButton::Half(bool up) const {
  if (orientation_ == Qt::Horizontal) {
    const int w = width() / 2;
    return up ? QRect(w, 0, width() - w, height()) : QRect(0, 0, w, height());
  }
  const int h = height() / 2;
  return up ? QRect(0, 0, width(), h) : QRect(0, h, width(), height() - h);
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int unit = std::max(1, int(std::lround(Zoom())));
  for (bool up : {true, false}) {
    QRect r = Half(up);
    p.fillRect(r, Qt::black);
    r.adjust(unit, unit, -unit, -unit);
    p.fillRect(r, QColor(192, 192, 192));
    const bool down = pressed_ == (up ? 1 : -1);
    // The held half is drawn sunken, and its arrow moves by one unit to the right and down.
    DrawBevel(p, r, unit, down);
    // The arrow: a filled triangle pointing away from the centre.
    const QPointF c = QRectF(r).center() + (down ? QPointF(unit, unit) : QPointF());
    const double s = std::max(2.0, std::min(r.width(), r.height()) * 0.25);
    QPolygonF tri;
    if (orientation_ == Qt::Horizontal) {
      const double d = up ? 1 : -1;
      tri << QPointF(c.x() + d * s * 0.6, c.y()) << QPointF(c.x() - d * s * 0.6, c.y() - s)
          << QPointF(c.x() - d * s * 0.6, c.y() + s);
    } else {
      const double d = up ? -1 : 1;
      tri << QPointF(c.x(), c.y() + d * s * 0.6) << QPointF(c.x() - s, c.y() - d * s * 0.6)
          << QPointF(c.x() + s, c.y() - d * s * 0.6);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? Qt::black : Qt::gray);
    p.drawPolygon(tri);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
}

void SpinButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Whatever is not in the up half counts as down, so a left press always selects one of the two.
  pressed_ = Half(true).contains(e->position().toPoint()) ? 1 : -1;
  update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || pressed_ == 0) return;
  const int which = pressed_;
  // Cleared before the signal goes out, so a handler that repaints sees the button released.
  pressed_ = 0;
  update();
  // The release has to land on the half that was pressed; sliding to the other one cancels the
  // step.
  if (!Half(which == 1).contains(e->position().toPoint())) return;
  if (which == 1)
    emit spinUp();
  else
    emit spinDown();
}

}  // namespace qrv::shell
