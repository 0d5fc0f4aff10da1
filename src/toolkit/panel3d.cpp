/*
 * Paints a face with an optional bevel and caption, and turns presses into clicked(). The setters
 * store their values and ask for a repaint; paintEvent then draws face, bevel and caption in that
 * order, each over the last. A mouse click needs a left press and then a left release inside the
 * panel, with pressed_ carrying the state between the two events.
 */
#include "toolkit/panel3d.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/accessible.h"
#include "toolkit/bevel.h"
#include "toolkit/geometry.h"

namespace qrv::shell {

Panel3D::Panel3D(QWidget* parent) : QWidget(parent) {
  InstallAccessibleControls();  // before anything asks a reader what the panel is
}

void Panel3D::SetFace(Color face) {
  face_ = face;
  update();
}

void Panel3D::SetCaption(const QString& caption, Qt::Alignment align) {
  caption_ = caption;
  align_ = align;
  update();
}

void Panel3D::SetCaptionColor(Color c) {
  captionColor_ = c;
  update();
}

void Panel3D::SetBevel(int outer, bool sunken) {
  bevel_ = outer;
  sunken_ = sunken;
  update();
}

void Panel3D::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(face_));
  // Scaled by the zoom but never rounded away: a bevel of 1 at zoom 0.4 still gets one pixel,
  // while 0 stays flat.
  const int ring = bevel_ > 0 ? std::max(1, int(std::lround(bevel_ * Zoom()))) : 0;
  if (ring > 0) DrawBevel(p, rect(), ring, sunken_);
  if (!caption_.isEmpty()) {
    p.setPen(ToQColor(captionColor_));
    p.setFont(font());
    p.drawText(rect().adjusted(ring + 1, 0, -ring - 1, 0), int(align_ | Qt::AlignVCenter),
               caption_);
  }
}

void Panel3D::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
}

void Panel3D::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(e->position().toPoint())) emit clicked();
}

void Panel3D::keyPressEvent(QKeyEvent* e) {
  const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return ||
                     e->key() == Qt::Key_Enter;
  if (press && e->modifiers() == Qt::NoModifier && focusPolicy() != Qt::NoFocus) {
    // A held key clicks once; its repeats are swallowed here instead of reaching the parent.
    if (!e->isAutoRepeat()) emit clicked();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace qrv::shell
