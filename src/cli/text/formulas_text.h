// `formulas --show`, `--export` and `--import`: the learned formulas in their text form.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace qrv::cli {

// True when the arguments of `formulas` ask for the text form.
bool WantsFormulasText(const std::vector<std::string>& args);
int RunFormulasText(const std::vector<std::string>& args, const GlobalOptions& options);

}  // namespace qrv::cli
