/*
 * Keeps one overlay widget in a window around the control that holds the keyboard focus. The
 * application's focus signal runs FocusMoved, which clears the frame of the window being left and
 * finds or makes that of the window being entered. The frame then watches its control through an
 * event filter and places itself again when the control moves, resizes, shows or hides. It is a
 * direct child of the window and is found again by its object name, so the window owns it.
 */
#include "toolkit/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "toolkit/geometry.h"

namespace qrv::shell {

namespace {

constexpr const char* kFrameName = "FocusFrame";

int RingWidth() {
  // Never below 1, so the rings survive a small zoom; a zoom of 1.5 gives 2, an outer ring of 2
  // pixels and an inner one of 4.
  return std::max(1, int(std::lround(Zoom())));
}

// The rings' colours for a control: the inner one the more contrasting of black and white
// against the control's face as drawn, the outer one the other.
bool DarkInnerRing(QWidget* control) {
  // The frame is no child of the control, so it is not in the grabbed picture. Shrinking to 8 by 8
  // leaves 64 samples to average, however large the control is.
  const QImage face = control->grab().toImage().scaled(8, 8, Qt::IgnoreAspectRatio,
                                                       Qt::SmoothTransformation);
  double light = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x) {
      const QColor c = face.pixelColor(x, y);
      light += 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    }
  // The weights add up to 1, so the mean runs from 0 to 1: a mid grey face gives about 0.5 and
  // gets a black inner ring.
  return light / (face.width() * face.height()) > 0.4;
}

class FocusFrame : public QWidget {
 public:
  explicit FocusFrame(QWidget* window) : QWidget(window) {
    setObjectName(kFrameName);
    // The frame's rectangle covers the control too; without this it would take the control's
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

  void Follow(QWidget* control) {
    if (control_ != control) {
      if (control_) control_->removeEventFilter(this);
      control_ = control;
      if (control_) control_->installEventFilter(this);
    }
    // Measured even when the control is the same, since its face may have changed since the last
    // time.
    if (control_) darkInner_ = DarkInnerRing(control_);
    Place();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == control_) switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
          Place();
          break;
        default:
          break;
      }
    return QWidget::eventFilter(watched, e);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int u = RingWidth();
    const QColor inner = darkInner_ ? Qt::black : Qt::white;
    const QColor outer = darkInner_ ? Qt::white : Qt::black;
    // Outer ring u wide, then the inner ring 2u wide against the control.
    const QRect all = rect();
    // With u = 1 a control of 100 by 20 has a frame of 106 by 26: the outer ring takes 1 pixel a
    // side, the inner one the next 2, and the middle stays unpainted.
    const QRect within = all.adjusted(u, u, -u, -u);
    const QRect control = all.adjusted(3 * u, 3 * u, -3 * u, -3 * u);
    QRegion ring = QRegion(all).subtracted(QRegion(within));
    for (const QRect& r : ring) p.fillRect(r, outer);
    ring = QRegion(within).subtracted(QRegion(control));
    for (const QRect& r : ring) p.fillRect(r, inner);
  }

 private:
  void Place() {
    QWidget* window = parentWidget();
    if (!control_ || !control_->isVisible() || !window) {
      hide();
      return;
    }
    const int t = 3 * RingWidth();
    // mapTo gives the place in the window even when the control sits inside a panel.
    const QRect at(control_->mapTo(window, QPoint(0, 0)), control_->size());
    setGeometry(at.adjusted(-t, -t, t, t));
    raise();
    show();
    update();
  }

  QPointer<QWidget> control_;
  bool darkInner_ = true;
};

FocusFrame* FrameOf(const QWidget* window, bool make) {
  auto* frame = window->findChild<FocusFrame*>(kFrameName, Qt::FindDirectChildrenOnly);
  if (!frame && make) frame = new FocusFrame(const_cast<QWidget*>(window));
  return frame;
}

void FocusMoved(QWidget* old, QWidget* now) {
  // Within one window the frame just moves on to the new control; it is cleared only when the
  // focus goes to another window or nowhere.
  if (old && old->window() && (!now || now->window() != old->window()))
    if (FocusFrame* frame = FrameOf(old->window(), false)) frame->Follow(nullptr);
  if (!now || now->isWindow()) return;
  QWidget* window = now->window();
  // A drop-down list's popup is a window of its own, framed already by its list.
  if (window->windowFlags().testFlag(Qt::Popup)) return;
  FrameOf(window, true)->Follow(now);
}

}  // namespace

void InstallFocusFrame() {
  static const bool installed = [] {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &FocusMoved);
    return true;
  }();
  (void)installed;
  // A control focused before the connection was made sends no signal, so it is framed here.
  if (QWidget* now = QApplication::focusWidget()) FocusMoved(nullptr, now);
}

QWidget* FocusFrameOf(const QWidget* window) {
  FocusFrame* frame = FrameOf(window, false);
  return frame && frame->isVisible() ? frame : nullptr;
}

}  // namespace qrv::shell
