// The arguments of `table` and `chart`: a formula, its parameter values and the ranges of its
// axis parameters, as the main window's bay holds them before Show Table or Show Chart.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/host.h"
#include "calc/calculator.h"
#include "cli/cli.h"
#include "formulas/library.h"
#include "formulas/replay.h"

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
  bool Json = false;  // --json
  bool Csv = false;   // --csv, where the command has it
};

// Parses the arguments of `command` (with --y when wantsY, --csv when wantsCsv); throws a usage
// error.
RangeArgs ParseRangeArgs(const std::vector<std::string>& args, const GlobalOptions& global,
                         const char* command, bool wantsY, bool wantsCsv = false);

// What a range command evaluates: the data files as the window's start-up reads them, and a
// calculator with the formula chosen, the values typed and the axes marked.
struct PreparedRange {
  ConstantsMemory Constants;
  FormulaLibrary Library;
  Calculator Calc;
  int Index = -1;  // in the formula list
  std::string Title;
  ChosenFormula Chosen() { return {Library, Calc, Index, Title}; }
};

// Reads the files (what they say goes to `host`) and prepares the range the arguments give.
void PrepareRange(PreparedRange& range, const RangeArgs& args, Host& host);

}  // namespace qrv::cli
