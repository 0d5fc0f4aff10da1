#include "shell/app.h"

#include <iostream>

namespace qrv::shell {

// Until the main window is in place the program describes its command line instead.
int RunApplication(int argc, char** argv, const cli::GlobalOptions& options) {
  (void)argc;
  (void)argv;
  (void)options;
  std::cout << "The calculator window is not built yet; see `quorvance --help`.\n";
  return 0;
}

}  // namespace qrv::shell
