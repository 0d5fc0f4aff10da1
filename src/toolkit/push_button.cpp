/*
 * Draws a push button entirely by itself and adds keyboard and mouse reporting to Qt's button
 * behaviour. The setters store a colour or flag and ask for a repaint; paintEvent then works
 * inwards from outline to face, bevel, caption and focus frame, with widths that follow the zoom.
 * BevelRings is the one thing Button3D changes, so both kinds share the painting. Key events go to
 * KeyHandler when it is set, and otherwise to the click handling here and in the base class.
 */
#include "toolkit/push_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/bevel.h"
#include "toolkit/geometry.h"
#include "toolkit/picture_box.h"

namespace qrv::shell {

PushButton::PushButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::StrongFocus);
}

void PushButton::SetFace(Color face) {
  face_ = face;
  update();
}

void PushButton::SetTextColor(Color c) {
  text_ = c;
  textSet_ = true;
  update();
}

void PushButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  update();
}

QSize PushButton::sizeHint() const {
  QFontMetrics fm(font());
  return QSize(fm.horizontalAdvance(text()) + 8, fm.height() + 6);
}

int PushButton::BevelRings() const {
  return std::max(1, int(std::lround(Zoom())));
}

void PushButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  // Kept apart from BevelRings, which Button3D overrides: the outline stays one unit wide under a
  // wider bevel.
  const int unit = std::max(1, int(std::lround(Zoom())));
  // The outline is black; the default button carries a second one.
  p.fillRect(r, Qt::black);
  r.adjust(unit, unit, -unit, -unit);
  if (default_) r.adjust(unit, unit, -unit, -unit);
  p.fillRect(r, ToQColor(face_));
  const bool sunken = isDown() || (isCheckable() && isChecked());
  QColor light = ToQColor(face_).lighter(170);
  // lighter() scales brightness, so black stays black; white takes over there, or the lit edge
  // would vanish into the face.
  if (light == ToQColor(face_)) light = QColor(255, 255, 255);
  if ((face_ & 0xFFFFFF) == Rgb(192, 192, 192)) light = QColor(255, 255, 255);
  QColor dark = ToQColor(face_).darker(200);
  DrawBevel(p, r, BevelRings(), sunken, light, dark);

  QRect textRect = r;
  if (sunken) textRect.translate(unit, unit);
  p.setFont(font());
  const QColor textColor = ToQColor(textSet_ ? text_ : ContrastText(face_));
  if (isEnabled()) {
    p.setPen(textColor);
    p.drawText(textRect, Qt::AlignCenter, text());
  } else {
    // Greyed caption: an embossed grey, as disabled keys look.
    p.setPen(light);
    // The light copy goes down first, one unit right and below, so that the grey caption lies over
    // it.
    p.drawText(textRect.translated(unit, unit), Qt::AlignCenter, text());
    p.setPen(ToQColor(face_).lightness() < 100 ? QColor(96, 96, 112) : QColor(128, 128, 128));
    p.drawText(textRect, Qt::AlignCenter, text());
  }
  if (hasFocus()) {
    QPen pen(textColor, 1, Qt::DotLine);
    p.setPen(pen);
    // Clears the bevel by one unit: at zoom 1 the inset is 2 on a PushButton and 3 on a Button3D.
    // The extra -1 below is there because drawRect with a one-pixel pen covers one pixel more than
    // the rectangle's size.
    const int inset = BevelRings() + unit;
    p.drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
  }
}

void PushButton::keyPressEvent(QKeyEvent* e) {
  if (KeyHandler) {
    KeyHandler(e);
    e->accept();
    return;
  }
  // Enter presses a focused button as Space does (a dialog's default button aside, Qt's
  // buttons take only Space).
  if (IsEnterKey(e)) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void PushButton::keyReleaseEvent(QKeyEvent* e) {
  // The release is swallowed like the press, since the base class clicks when Space is released.
  if (KeyHandler) {
    e->accept();
    return;
  }
  QAbstractButton::keyReleaseEvent(e);
}

void PushButton::mousePressEvent(QMouseEvent* e) {
  // Sent before the base class handles the press, and for the right and middle buttons too, which
  // cause no click.
  emit mouseButtonPressed(ButtonCode(e->button()), ShiftCode(e->modifiers()));
  QAbstractButton::mousePressEvent(e);
}

void PushButton::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click on a key is two clicks, as on the classic keypad.
  mousePressEvent(e);
  emit doubleClicked();
}

bool IsEnterKey(const QKeyEvent* e) {
  // Shift and the keypad modifier are left out of the mask, so Shift+Enter and the keypad's Enter
  // both count.
  const Qt::KeyboardModifiers held =
      e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && held == 0;
}

Button3D::Button3D(const QString& caption, QWidget* parent) : PushButton(caption, parent) {}

int Button3D::BevelRings() const {
  // Twice the zoom, rounded, and never under 2: zoom 1.5 gives 3 rings.
  return std::max(2, int(std::lround(2 * Zoom())));
}

}  // namespace qrv::shell
