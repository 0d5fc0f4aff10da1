/*
 * Paints a check box and an option button by hand over QAbstractButton, which keeps the checked
 * and pressed state and handles the mouse and Space. The shared paint routine lays out the
 * indicator and the caption and calls the virtual PaintIndicator for the part that differs, so a
 * new kind of button needs only its own indicator.
 */
#include "toolkit/check3d.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "toolkit/bevel.h"
#include "toolkit/geometry.h"
#include "toolkit/push_button.h"

namespace qrv::shell {

Check3D::Check3D(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
}

void Check3D::SetTextColor(Color c) {
  text_ = c;
  update();
}

void Check3D::keyPressEvent(QKeyEvent* e) {
  if (IsEnterKey(e)) {
    // click() toggles and emits the signals as a mouse click does; returning here leaves the key
    // accepted, so it does not go on to the parent.
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

QSize Check3D::sizeHint() const {
  QFontMetrics fm(font());
  // The font's height stands in for the indicator's side, and the 6 leaves room for the gaps.
  return QSize(fm.horizontalAdvance(text()) + fm.height() + 6, fm.height() + 2);
}

void Check3D::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  // At zoom 2 the side is 22 pixels, but 18 in a control 20 high. The floor of 6 is applied last,
  // so it wins even where the control is lower than that.
  const int side = std::max(6, std::min(height() - 2, int(std::lround(11 * Zoom()))));
  const QRect box(1, (height() - side) / 2, side, side);
  PaintIndicator(p, box);
  p.setFont(font());
  p.setPen(isEnabled() ? ToQColor(text_) : QColor(128, 128, 128));
  const QRect textRect(box.right() + std::max(3, int(std::lround(3 * Zoom()))), 0, width(),
                       height());
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
  if (hasFocus()) {
    QFontMetrics fm(font());
    QRect f(textRect.left() - 1, (height() - fm.height()) / 2, fm.horizontalAdvance(text()) + 2,
            fm.height());
    p.setPen(QPen(ToQColor(text_), 1, Qt::DotLine));
    p.drawRect(f.intersected(rect().adjusted(0, 0, -1, -1)));
  }
}

void Check3D::PaintIndicator(QPainter& p, const QRect& box) {
  p.fillRect(box, isDown() ? QColor(192, 192, 192) : QColor(255, 255, 255));
  DrawBevel(p, box, std::max(1, int(std::lround(Zoom()))), true);
  if (isChecked()) {
    QPen pen(Qt::black, std::max(1.5, 1.5 * Zoom()));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    // The tick keeps 22% clear on each side: about 6 of 11 pixels remain for it.
    const QRectF b = QRectF(box).adjusted(box.width() * 0.22, box.height() * 0.22,
                                          -box.width() * 0.22, -box.height() * 0.22);
    QPainterPath tick;
    tick.moveTo(b.left(), b.center().y());
    tick.lineTo(b.left() + b.width() * 0.4, b.bottom());
    tick.lineTo(b.right(), b.top());
    p.drawPath(tick);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
}

Option3D::Option3D(const QString& caption, QWidget* parent) : Check3D(caption, parent) {
  // Checking one button unchecks its siblings, and a click on the checked one leaves it checked.
  setAutoExclusive(true);
}

void Option3D::PaintIndicator(QPainter& p, const QRect& box) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // Half a pixel in, the one-pixel outline runs through pixel centres and stays inside the box.
  const QRectF b = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor(128, 128, 128), 1));
  p.setBrush(isDown() ? QColor(192, 192, 192) : QColor(255, 255, 255));
  p.drawEllipse(b);
  p.setPen(QPen(QColor(255, 255, 255), 1));
  p.setBrush(Qt::NoBrush);
  p.drawArc(b, -45 * 16, 180 * 16);
  if (isChecked()) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dot takes the middle 40%: for a box of 11 pixels, b is 10 wide, the inset 3 and the dot
    // 4.
    const double inset = b.width() * 0.3;
    p.drawEllipse(b.adjusted(inset, inset, -inset, -inset));
  }
  p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace qrv::shell
