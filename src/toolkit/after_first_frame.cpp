/*
 * An event filter on the window waits for the first paint event, which it sees before the window
 * paints, so the work is posted to the event loop instead of run there.
 */
#include "toolkit/after_first_frame.h"

#include <QEvent>
#include <QTimer>
#include <utility>

namespace qrv::shell {

AfterFirstFrame::AfterFirstFrame(QWidget* window, std::function<void()> work)
    : window_(window), work_(std::move(work)) {
  window_->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint && !posted_) {
    posted_ = true;
    window_->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      // Emptying the member first makes Done() true while the work runs.
      auto work = std::move(work_);
      work_ = nullptr;
      if (work) work();
    });
  }
  return false;
}

}  // namespace qrv::shell
