// Work that the first frame of a window does not need, run once that frame is painted.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

namespace qrv::shell {

// Runs `work` once, when the event loop is next idle after the window's first paint: start-up
// work that can wait (the search of the icon theme) waits until the user sees the window.
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(QWidget* window, std::function<void()> work);
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Done() const { return !work_; }

 private:
  QWidget* window_;
  std::function<void()> work_;
  bool posted_ = false;
};

}  // namespace qrv::shell
