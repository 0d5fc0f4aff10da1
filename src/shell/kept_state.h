// The settings kept between runs, on the running program: read at start, applied to the
// calculator and the windows, and written as the user changes them.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <string>

#include "base/kept_settings.h"

namespace qrv {
class Calculator;
}

namespace qrv::shell {

class KeptState : public QObject {
 public:
  // Reads the file at `path` unless `defaults` (the designed defaults this once). A damaged
  // file is set aside; Message() then says so.
  KeptState(std::string path, bool defaults);

  const std::string& Message() const { return message_; }
  // The zoom kept, when there is one.
  std::optional<double> Zoom() const;
  // The zoom this run draws at: kept when it is not the one kept.
  void KeepZoom(double zoom);

  // From now on a window takes its kept place when it shows, and keeps the place it had when
  // it hides and when the program ends.
  void WatchWindows();
  // Sets the calculator as kept (then `mirror` shows it); from now on, after each click or
  // key of the user, the calculator's settings are compared with those kept and what changed
  // is written. Needs WatchWindows.
  void Attach(Calculator& calc, const std::function<void()>& mirror);

  // The settings that would be written now (for tests).
  SettingValues Current() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckCalculator();
  void KeepPlaceOf(QWidget* window);
  void Write(const SettingValues& changed);

  SettingsFile file_;
  SettingValues kept_;
  std::string message_;
  Calculator* calc_ = nullptr;
  bool checkPending_ = false;
};

// The key under which a top-level window's place is kept ("windows/panel", ...); "" for a
// window whose place is not kept.
std::string PlaceKey(const QWidget* window);

// Every kept value has a form the program reads.
bool ValidKeptSettings(const SettingValues& values);

}  // namespace qrv::shell
