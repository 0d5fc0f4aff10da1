/*
 * Turns a QLabel into something to click: a left press arms it and a release inside it emits
 * clicked. Once SetPressable has let it take the focus, Space and Enter emit the same signal, and
 * a dotted rectangle shows the focus.
 */
#include "toolkit/label_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/accessible.h"
#include "toolkit/geometry.h"
#include "toolkit/push_button.h"
#include "toolkit/style.h"

namespace qrv::shell {

LabelButton::LabelButton(const QString& caption, QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();  // before the caption makes a reader ask what the label is
  setText(caption);
  setTextFormat(Qt::PlainText);
  setMargin(0);
  setIndent(0);
}

void LabelButton::SetColors(Color back, Color text) {
  // Without this the label would not paint its Window colour.
  setAutoFillBackground(true);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(back));
  pal.setColor(QPalette::WindowText, ToQColor(text));
  setPalette(pal);
}

void LabelButton::SetTransparent(Color text) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground, false);
  // Starts from the label's present palette, so only the text colour changes, whereas SetColors
  // starts afresh from ClassicPalette.
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, ToQColor(text));
  setPalette(pal);
}

void LabelButton::SetPressable() {
  // Tab only: a click keeps the focus where it was, as before (a plotter box that loses the
  // focus applies what was typed there).
  setFocusPolicy(Qt::TabFocus);
  SetAccessibleRole(this, QAccessible::Button);
}

void LabelButton::keyPressEvent(QKeyEvent* e) {
  // Shift still counts as plain; Space with Ctrl, Alt or Meta goes on to QLabel.
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  const bool press = (e->key() == Qt::Key_Space && plain) || IsEnterKey(e);
  // A key held down presses once, because its repeats are passed over.
  if (press && focusPolicy() != Qt::NoFocus && !e->isAutoRepeat()) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(e);
}

void LabelButton::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus() || focusPolicy() == Qt::NoFocus) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  // The pen draws one pixel past the rectangle's size, so -2 leaves a margin of 1 on the right and
  // bottom, like that on the left and top.
  p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void LabelButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(e);
}

void LabelButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && pressed_) {
    // Disarmed wherever the release falls, so dragging off the label cancels the click.
    pressed_ = false;
    if (rect().contains(e->position().toPoint())) emit clicked();
  }
  QLabel::mouseReleaseEvent(e);
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  QLabel::mouseDoubleClickEvent(e);
}

}  // namespace qrv::shell
