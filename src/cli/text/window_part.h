// The window part: the calculator's windows and the commands that draw with their toolkit, in a
// program of their own (`quorvance-window`) that `quorvance` becomes (exec) only when one of them
// is wanted, so that the text commands start without loading Qt.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace qrv::cli {

// Where the window part is: beside the program (a build tree), else in ../lib/quorvance4/ (an
// installed program). "" when neither holds it as an executable file, or the program's folder
// is not known.
std::string WindowPartPath();

// Runs a picture command in the window part; returns only when it cannot be started (1, with a
// message).
int RunInWindowPart(const char* command, const std::vector<std::string>& args,
                    const GlobalOptions& options);

// Opens the window in the window part; returns only when it cannot be started (1, with a
// message).
int OpenWindow(int argc, char** argv, const GlobalOptions& options);

}  // namespace qrv::cli
