// Start-up of the windowed program.
#pragma once

#include <string>

namespace qrv::shell {

// What the window is started with (the command line's global options, when it opens no command).
struct WindowOptions {
  std::string DataDir;  // "" = the program's own folder (or the per-user one)
  double Zoom = 1.0;
  std::string ProgramFolder;  // where the shipped files are found from; "" = this program's
};

// Opens the calculator window and runs the event loop until the program is switched off.
int RunApplication(int argc, char** argv, const WindowOptions& options);

}  // namespace qrv::shell
