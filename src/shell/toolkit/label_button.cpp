/*
 * Makes a label act as a button: a left press is remembered in pressed_, and the release emits
 * clicked if it is still over the label.
 */
#include "shell/toolkit/label_button.h"

#include <QMouseEvent>

#include "shell/toolkit/accessible.h"
#include "shell/toolkit/geometry.h"
#include "shell/toolkit/style.h"

namespace qrv::shell {

LabelButton::LabelButton(const QString& caption, QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();  // before the caption makes a reader ask what the label is
  setText(caption);
  // Plain text keeps a caption that contains markup characters from being rendered as rich text.
  setTextFormat(Qt::PlainText);
  setMargin(0);
  setIndent(0);
}

void LabelButton::SetColors(Color back, Color text) {
  setAutoFillBackground(true);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(back));
  pal.setColor(QPalette::WindowText, ToQColor(text));
  setPalette(pal);
}

void LabelButton::SetTransparent(Color text) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground, false);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, ToQColor(text));
  setPalette(pal);
}

void LabelButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(e);
}

void LabelButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    // Dragging off the label before letting go cancels the click.
    if (rect().contains(e->position().toPoint())) emit clicked();
  }
  QLabel::mouseReleaseEvent(e);
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  // Qt's default handling of a double click calls mousePressEvent again, so with the left button
  // the following release emits clicked too, after doubleClicked.
  QLabel::mouseDoubleClickEvent(e);
}

}  // namespace qrv::shell
