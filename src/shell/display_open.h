// Opening the display for the window: which of Qt's platforms to use, and one plain line instead
// of Qt's abort (with its advice to reinstall) when no display can be opened.
#pragma once

#include <string>

namespace qrv::shell {

// The platform for a session with these variables set (nullptr: unset), or "" for Qt's own
// choice. Without an X display but with a Wayland one, only Wayland can work.
std::string ChoosePlatform(const char* qtPlatform, const char* display, const char* waylandDisplay);

// The line the window ends with when no display could be opened. `pluginMissing`: Qt has no
// plugin for the platform it tried (Wayland without qt6-wayland).
std::string NoDisplayLine(const char* display, const char* waylandDisplay, bool pluginMissing);

// Lives around the construction of the QApplication: holds back Qt's platform messages meanwhile,
// and when the platform cannot start, says NoDisplayLine on standard error and ends the process
// with 1. Once Opened() is called, what was held back goes on as usual.
class DisplayOpening {
 public:
  DisplayOpening();
  ~DisplayOpening();
  DisplayOpening(const DisplayOpening&) = delete;
  DisplayOpening& operator=(const DisplayOpening&) = delete;
  void Opened();

 private:
  bool open_ = true;
};

}  // namespace qrv::shell
