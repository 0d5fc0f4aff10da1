// `quorvance table`: the range evaluation of the main window's Show Table button, without a
// window.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "cli/cli.h"
#include "cli/console_host.h"
#include "cli/json.h"
#include "cli/range_args.h"
#include "datawin/range_eval.h"
#include "datawin/table_file.h"

namespace qrv::cli {

namespace {

// The sizes 12 and 22 are plain text here, and again in the summary passed to Register, while the
// code below takes its sizes from the table. If the grid changes, both texts must be edited by
// hand.
constexpr const char* kTableHelp =
    "Usage: quorvance table FORMULA --x N FROM TO --y N FROM TO [--param N=VALUE]...\n"
    "                       [-o FILE | --json]\n"
    "\n"
    "Fills the table as the main window's Show Table does: chooses FORMULA in the formula\n"
    "list as a click does (as solve does), types each --param VALUE into row N of the\n"
    "parameter bay, gives the x parameter the range FROM to TO and marks it x, does the same\n"
    "for the y parameter and marks it y, then computes 12 columns along x and 22 rows along\n"
    "y.\n"
    "\n"
    "FORMULA is a number of the list (as `quorvance formulas` prints it) or a formula's name\n"
    "exactly as listed.\n"
    "\n"
    "Options:\n"
    "  --x N FROM TO     parameter N (1 to 7) runs along the columns from FROM to TO\n"
    "  --y N FROM TO     parameter N runs along the rows from FROM to TO\n"
    "  --param N=VALUE   the value of parameter N; may be given several times\n"
    "  -o FILE           write FILE.qvt as the table window's Save does, or FILE.csv as\n"
    "                    comma-separated values; without -o the grid is printed as\n"
    "                    tab-separated lines, the header row first (its first cell empty)\n"
    "  --json            print one JSON object instead: {\"formula\": {\"number\", \"name\"},\n"
    "                    \"parameters\": [{\"number\", \"name\", \"value\"}], \"x\" and \"y\":\n"
    "                    {\"number\", \"from\", \"to\", \"values\": [the 12 or 22 headers]},\n"
    "                    \"rows\": [22 rows of 12 numbers, null where a cell is Error]}\n"
    "  --data-dir DIR    read the formula and constants files in DIR\n"
    "  --help            show this text\n"
    "\n"
    "Example:\n"
    "  quorvance table \"Parabolic Function\" --param 1=1 --x 2 0 12 --y 3 0 22\n";

// The axes with the values the header row and column hold, and the rows of cells; a cell the
// formula could not compute ("Error") is null.
std::string TableJson(const PreparedRange& range, const RangeArgs& args, const TableData& table) {
  // Row 0 and column 0 of the table hold the headers, so the loops over values and cells start at
  // 1: a stored grid of 23 rows by 13 columns gives 22 rows of 12 numbers.
  std::string out = "{";
  AppendJsonFormula(out, range.Index, range.Title);
  out += ',';
  AppendJsonParameters(out, range.Calc.Bay);
  // Writes one axis with its leading comma, so something must already stand in the object before
  // it. The flag picks where the headers are read: along row 0 for x, down column 0 for y.
  auto axis = [&](const char* name, const Axis& a, bool columns) {
    out += ",\"";
    out += name;
    out += "\":{\"number\":";
    // Slots count from 0 but users count parameters from 1, so `--x 2 0 12` is held as slot 1 and
    // printed as number 2.
    out += std::to_string(a.Slot + 1);
    out += ",\"from\":";
    AppendJsonNumber(out, ReadNumber(a.From));
    out += ",\"to\":";
    AppendJsonNumber(out, ReadNumber(a.To));
    out += ",\"values\":[";
    const int n = columns ? table.Cols() : table.Rows();
    for (int k = 1; k < n; ++k) {
      if (k > 1) out += ',';
      AppendJsonNumberText(out, columns ? table.Cell(0, k) : table.Cell(k, 0));
    }
    out += "]}";
  };
  axis("x", args.X, true);
  axis("y", args.Y, false);
  out += ",\"rows\":[";
  for (int r = 1; r < table.Rows(); ++r) {
    // Each row starts on its own line; the comma goes before every row but the first, so none
    // trails before the closing bracket.
    out += r > 1 ? ",\n[" : "\n[";
    for (int c = 1; c < table.Cols(); ++c) {
      if (c > 1) out += ',';
      AppendJsonNumberText(out, table.Cell(r, c));
    }
    out += ']';
  }
  out += "\n]}\n";
  return out;
}

int RunTable(const std::vector<std::string>& argv, const GlobalOptions& global) {
  const RangeArgs args = ParseRangeArgs(argv, global, "table", true);
  // Both checks on the output come before the formula is prepared, so a wrong combination or file
  // ending stops the command before anything is computed or written.
  if (args.Json && !args.Output.empty())
    throw std::runtime_error("--json prints the table instead of writing it: no -o");
  if (!args.Output.empty() && !EndsWith(args.Output, ".qvt") && !EndsWith(args.Output, ".csv"))
    throw std::runtime_error("-o writes a .qvt or a .csv file");
  ConsoleHost host("quorvance");
  PreparedRange range;
  // PrepareRange must come first: it fills the range whose Chosen() result ShowTable then
  // evaluates into the table.
  PrepareRange(range, args, host);
  TableData table;
  ShowTable(range.Chosen(), table);
  if (args.Json) {
    std::cout << TableJson(range, args, table);
    return 0;
  }
  if (args.Output.empty()) {
    std::string out;
    // Unlike the JSON loops this starts at 0, so the header row and header column are printed too.
    for (int r = 0; r < table.Rows(); ++r) {
      for (int c = 0; c < table.Cols(); ++c) {
        if (c > 0) out += '\t';
        out += table.Cell(r, c);
      }
      out += '\n';
    }
    std::cout << out;
    return 0;
  }
  std::string error;
  // A failed write is reported here with status 1, while wrong arguments leave the function as
  // exceptions.
  if (!WriteTable(args.Output, table, error)) {
    std::cerr << "quorvance table: cannot write " << EscapedToken(args.Output) << ": " << error
              << "\n";
    return 1;
  }
  return 0;
}

// Runs during static initialization, before main. RunTable is local to this file, so this entry is
// the only way to reach it; the constant exists just to make the call happen.
[[maybe_unused]] const bool kRegistered = Register(
    {"table", "fill the 12 x 22 table of a formula over two ranges", kTableHelp, RunTable});

}  // namespace

}  // namespace qrv::cli
