// Start-up of the windowed program.
#pragma once

#include <string>

namespace qrv::shell {

// What the window is started with (the command line's global options, when it opens no command).
struct WindowOptions {
  std::string DataDir;  // "" = the program's own folder (or the per-user one)
  double Zoom = 1.0;
  std::string ProgramFolder;  // where the shipped files are found from; "" = this program's
  bool ZoomGiven = false;     // else the zoom kept from the last run
  bool Defaults = false;      // the designed settings this once, not those kept
  std::string TableFile;      // a table file to show in the table window
};

// Opens the calculator window and runs the event loop until the program is switched off.
int RunApplication(int argc, char** argv, const WindowOptions& options);

}  // namespace qrv::shell
