// `quorvance solve FORMULA --for N ...`: the formula solved backwards for one parameter.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace qrv::cli {

// True when the arguments of solve ask for a backwards solve (they hold --for).
bool WantsSolveFor(const std::vector<std::string>& args);

// Runs it: the roots on standard output, exit 0; none, a message on standard error, exit 1.
// Throws a usage error as every command does.
int RunSolveFor(const std::vector<std::string>& args, const GlobalOptions& global);

}  // namespace qrv::cli
