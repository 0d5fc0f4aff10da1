// The window part: the calculator's windows and the commands that draw with their toolkit, in a
// shared library the program loads only when one of them is wanted, so that the text commands
// start without loading Qt.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace qrv::cli {

// The entry the window part exports under kWindowPartEntry. `command` is "chart" or "plot"
// with `args` its arguments, or null to open the window with the program's argc and argv.
using WindowPartEntry = int (*)(const char* command, const std::vector<std::string>* args,
                                const GlobalOptions* options, int argc, char** argv);
constexpr const char* kWindowPartEntry = "QrvWindowPart";

// Where the window part is: beside the program (a build tree), else in ../lib/quorvance4/ (an
// installed program). "" when neither holds it.
std::string WindowPartPath();

// Runs a picture command in the window part; 1, with a message, when it cannot be loaded.
int RunInWindowPart(const char* command, const std::vector<std::string>& args,
                    const GlobalOptions& options);

// Opens the window; 1, with a message, when the window part cannot be loaded.
int OpenWindow(int argc, char** argv, const GlobalOptions& options);

}  // namespace qrv::cli
