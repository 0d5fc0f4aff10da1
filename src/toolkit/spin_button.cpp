/*
 * Draws two arrow halves and turns clicks and keys into spinUp and spinDown. Half is the single
 * source of the geometry, used for painting, for finding the half pressed and for checking the
 * release. A mouse press only records the half in pressed_, which paintEvent shows as sunken; the
 * signal comes with the release.
 */
#include "toolkit/spin_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/accessible.h"
#include "toolkit/bevel.h"
#include "toolkit/geometry.h"

namespace qrv::shell {

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  InstallAccessibleControls();  // a reader calls it a spin button
  setFocusPolicy(Qt::TabFocus);
}

// The second half takes the odd pixel, so the two leave no gap: a width of 17 gives 8 to the left
// arrow and 9 to the right.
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
    DrawBevel(p, r, unit, down);
    // The arrow points away from the centre and grows with the zoom like the rest.
    Qt::ArrowType arrow = up ? Qt::UpArrow : Qt::DownArrow;
    if (orientation_ == Qt::Horizontal) arrow = up ? Qt::RightArrow : Qt::LeftArrow;
    const QRect inside =
        r.adjusted(unit, unit, -unit, -unit).translated(down ? unit : 0, down ? unit : 0);
    DrawArrow(p, inside, arrow, isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
  }
  if (hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(2 * unit, 2 * unit, -2 * unit - 1, -2 * unit - 1));
  }
}

void SpinButton::keyPressEvent(QKeyEvent* e) {
  // Both pairs of arrow keys work in either orientation; other keys go on to the base class.
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Plus:
      emit spinUp();
      break;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Minus:
      emit spinDown();
      break;
    default:
      QWidget::keyPressEvent(e);
  }
}

void SpinButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = Half(true).contains(e->position().toPoint()) ? 1 : -1;
  update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || pressed_ == 0) return;
  // Copied so that pressed_ is back to 0 before a signal goes out, and a slot never runs with the
  // arrow still held.
  const int which = pressed_;
  pressed_ = 0;
  update();
  // Letting go outside the half that was pressed, even over the other arrow, cancels the click.
  if (!Half(which == 1).contains(e->position().toPoint())) return;
  if (which == 1)
    emit spinUp();
  else
    emit spinDown();
}

}  // namespace qrv::shell
