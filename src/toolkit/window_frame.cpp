/*
 * Builds window flags without a maximise button, and uses an event filter to take back a maximise
 * that happens anyway.
 */
#include "toolkit/window_frame.h"

#include <QEvent>
#include <QTimer>

namespace qrv::shell {

namespace {

class MaximiseRefusal : public QObject {
 public:
  // The window owns the filter, which therefore lives exactly as long as it is needed.
  explicit MaximiseRefusal(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && e->type() == QEvent::WindowStateChange &&
        (window_->windowState() & Qt::WindowMaximized)) {
      // Undone once the change is through: the platform is still applying it now.
      QTimer::singleShot(0, window_, [w = window_] {
        // Clears the maximised bit alone, keeping states such as minimised.
        w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
      });
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

Qt::WindowFlags FrameFlags(Qt::WindowType type, Qt::WindowFlags buttons) {
  // The mask drops the maximise button even when the caller asks for it.
  return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         (buttons & ~Qt::WindowMaximizeButtonHint);
}

void RefuseMaximise(QWidget* window) {
  window->installEventFilter(new MaximiseRefusal(window));
}

}  // namespace qrv::shell
