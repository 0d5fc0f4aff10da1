// The commands that draw pictures with the window's toolkit. They live in the window part, which
// the program loads only for them and for the window, so that the text commands start without
// Qt; cli/text/picture_commands.cpp registers their names and help texts.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace qrv::cli {

int RunChart(const std::vector<std::string>& args, const GlobalOptions& options);
int RunPlot(const std::vector<std::string>& args, const GlobalOptions& options);

}  // namespace qrv::cli
