// The arguments of `table` and `chart`: a formula, its parameter values and the ranges of its
// axis parameters, as the main window's bay holds them before Show Table or Show Chart.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"

namespace qrv {
class Panel;
}

namespace qrv::cli {

struct Axis {
  int Slot = -1;
  std::string From, To;
};

struct RangeArgs {
  GlobalOptions Options;
  std::string Formula;
  Axis X, Y;
  std::vector<std::pair<int, std::string>> Params;
  std::string Output;
};

// Parses the arguments of `command` (with --y when wantsY); throws a usage error.
RangeArgs ParseRangeArgs(const std::vector<std::string>& args, const GlobalOptions& global,
                         const char* command, bool wantsY);

// Loads the panel's files and leaves it with the formula chosen, the values typed and the axes
// marked.
void PrepareRange(Panel& panel, const RangeArgs& args);

}  // namespace qrv::cli
