// Start-up of the windowed program.
#pragma once

#include "cli/cli.h"

namespace qrv::shell {

// Opens the calculator window and runs the event loop until the program is switched off.
int RunApplication(int argc, char** argv, const cli::GlobalOptions& options);

}  // namespace qrv::shell
