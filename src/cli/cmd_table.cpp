// `quorvance table` and `quorvance chart`: the range evaluation of the main window's Show
// Table and Show Chart buttons, without a window.
#include <QGuiApplication>
#include <cctype>
#include <charconv>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/atomic_file.h"
#include "cli/cli.h"
#include "cli/console_host.h"
#include "datawin/range_eval.h"
#include "datawin/table_file.h"
#include "formulas/panel.h"
#include "shell/toolkit/geometry.h"
#include "shell/toolkit/picture_box.h"
#include "shell/toolkit/pictures.h"

namespace qrv::cli {

namespace {

// Shown for `table --help` through the registration at the end. The text is fixed, so the required
// options, the parameter numbers 1 to 7 and the 12 by 22 grid it promises must be edited here
// whenever Parse, Prepare or ShowTable change.
constexpr const char* kTableHelp =
    "Usage: quorvance table FORMULA --x N FROM TO --y N FROM TO [--param N=VALUE]...\n"
    "                       [-o FILE]\n"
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
    "  --data-dir DIR    read the formula and constants files in DIR\n"
    "  --help            show this text\n"
    "\n"
    "Example:\n"
    "  quorvance table \"Parabolic Function\" --param 1=1 --x 2 0 12 --y 3 0 22\n";

// The pixel size in the text follows from the twips: 7188 / 15 = 479.2 and 5352 / 15 = 356.8,
// rounded to 479 x 357. Nothing computes it here, so a new drawing area means a new text.
constexpr const char* kChartHelp =
    "Usage: quorvance chart FORMULA --x N FROM TO [--param N=VALUE]... -o FILE [--zoom F]\n"
    "\n"
    "Draws the chart as the main window's Show Chart does: chooses FORMULA in the formula\n"
    "list as a click does, types each --param VALUE into row N of the parameter bay, gives\n"
    "the x parameter the range FROM to TO, marks it x and draws 1000 points of the formula\n"
    "into a picture of the chart window's drawing area (7188 x 5352 twips, 15 twips a pixel\n"
    "times the zoom: 479 x 357 pixels at zoom 1).\n"
    "\n"
    "Options:\n"
    "  --x N FROM TO     parameter N (1 to 7) runs from FROM to TO\n"
    "  --param N=VALUE   the value of parameter N; may be given several times\n"
    "  -o FILE           the picture: FILE.png, or FILE.bmp (a Windows bitmap, as the chart\n"
    "                    window's Save writes it); required\n"
    "  --zoom F          draw F times larger (0.25 to 8)\n"
    "  --data-dir DIR    read the formula and constants files in DIR\n"
    "  --help            show this text\n"
    "\n"
    "Example:\n"
    "  quorvance chart \"Simple Sine Wave\" --param 1=1 --x 2 0 360 -o sine.png\n";

// One axis as typed. Slot stays -1 until the option is seen, which Parse uses to find a missing
// axis and Prepare to skip one. The ends stay text because the parameter bay is filled with text,
// as if typed.
struct Axis {
  int Slot = -1;
  std::string From, To;
};

// Params keeps the order of the command line, so when a parameter is given twice the later value
// is set last and stands. For `chart`, Y keeps its Slot of -1.
struct RangeArgs {
  GlobalOptions Options;
  std::string Formula;
  Axis X, Y;
  std::vector<std::pair<int, std::string>> Params;
  std::string Output;
};

// The loop has no step of its own: whichever branch consumes an argument must move i past it. What
// is required is checked only after the loop, so options may stand before or after FORMULA.
RangeArgs Parse(const std::vector<std::string>& args, const GlobalOptions& global,
                const char* command, bool wantsY) {
  RangeArgs out;
  out.Options = global;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size();) {
    const std::string& a = args[i];
    if (TakeGlobalOption(args, i, out.Options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      auto [slot, text] = ParamSlotNumber("--param", value);
      out.Params.emplace_back(static_cast<int>(slot), text);
      continue;
    }
    if (TakeOption(args, i, "-o", value) || TakeOption(args, i, "--output", value)) {
      out.Output = value;
      continue;
    }
    // Without wantsY, --y is not taken here and ends as an unknown option below.
    if (a == "--x" || (wantsY && a == "--y")) {
      // Name what is missing, also where the next option came too soon: --x 1 1 --y ...
      static const char* const kParts[] = {"N", "FROM", "TO"};
      // k is the distance from the option to each of its three values. With `--x 1 1 --y`, k = 3
      // meets --y and the message says that TO is missing before --y. Checking all three first
      // keeps the reads of args[i + 1] to args[i + 3] inside the vector.
      for (std::size_t k = 1; k <= 3; ++k) {
        const bool missing = i + k >= args.size();
        // Only a double dash with something after it counts as an option, so a negative end such
        // as -5 passes as a value.
        const bool option =
            !missing && args[i + k].size() > 2 && args[i + k].compare(0, 2, "--") == 0;
        if (missing || option) {
          throw std::runtime_error(a + " takes N FROM TO: " + kParts[k - 1] + " is missing" +
                                   (option ? " before " + args[i + k] : std::string()));
        }
      }
      Axis& axis = a == "--x" ? out.X : out.Y;
      axis.Slot = static_cast<int>(ParamSlot(a, args[i + 1]));
      axis.From = args[i + 2];
      axis.To = args[i + 3];
      // The returned numbers are dropped: the calls are there to check the texts, and the axis
      // keeps what was typed.
      NumberOption(a + " FROM", axis.From);
      NumberOption(a + " TO", axis.To);
      i += 4;
      continue;
    }
    // A dash before a digit or a point, as in -5 or -.5, is not taken for an option and goes to
    // the positional arguments. The cast is needed because isdigit is undefined for a negative
    // char.
    if (a.size() > 1 && a[0] == '-' &&
        !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.')))
      throw std::runtime_error("unknown option '" + a + "' (see quorvance " + command + " --help)");
    positional.push_back(a);
    ++i;
  }
  // A name with a space must be quoted: Parabolic Function without quotes arrives as two arguments
  // and is refused here.
  if (positional.size() != 1) throw std::runtime_error(std::string(command) + " takes one FORMULA");
  out.Formula = positional[0];
  if (out.X.Slot < 0) throw std::runtime_error("--x N FROM TO is required");
  if (wantsY && out.Y.Slot < 0) throw std::runtime_error("--y N FROM TO is required");
  // With one parameter for both, the y range would overwrite the x range in the same row of the
  // bay.
  if (wantsY && out.X.Slot == out.Y.Slot)
    throw std::runtime_error("--x and --y need two different parameters");
  return out;
}

// The panel with the formula chosen, the values typed and the axes marked.
void Prepare(Panel& panel, const RangeArgs& args) {
  // The files come first, since the formula is looked up in the list they fill. Choosing the
  // formula comes before the values, and the values before the axes.
  panel.Load(FindDataFolders(ProgramFolder(), args.Options.DataDir));
  const int index = FindFormula(panel, args.Formula);
  if (index < 0)
    throw std::runtime_error("no formula '" + args.Formula + "' (see quorvance formulas)");
  // The click handler takes no argument, so the index has to be in place before it is called.
  panel.CalcListIndex = index;
  panel.CalcListClick();
  // The axes are set after these values, so with `--param 2=5 --x 2 0 12` row 2 ends up holding 0,
  // the start of the range.
  for (const auto& [slot, text] : args.Params) panel.Calc.Bay.SetParam(slot, text);
  // Puts both ends of the range into the row, then marks it with the mouse button that stands for
  // the axis: left for x, right for y.
  auto mark = [&panel](const Axis& axis, int button) {
    if (axis.Slot < 0) return;
    panel.Calc.Bay.SetParam(axis.Slot, axis.From);
    panel.Calc.Bay.SetParamTo(axis.Slot, axis.To);
    panel.AxisSelectMouseDown(axis.Slot, button);
  };
  mark(args.X, kLeftButton);
  mark(args.Y, kRightButton);
}

// Usage errors leave as exceptions from Parse or Prepare; a file that cannot be written is
// reported here and gives 1. The host is declared before the panel that points to it, so it is
// destroyed after it.
int RunTable(const std::vector<std::string>& argv, const GlobalOptions& global) {
  const RangeArgs args = Parse(argv, global, "table", true);
  ConsoleHost host("quorvance");
  Panel panel(&host);
  Prepare(panel, args);
  TableData table;
  ShowTable(panel, table);
  if (args.Output.empty()) {
    std::string out;
    for (int r = 0; r < table.Rows(); ++r) {
      for (int c = 0; c < table.Cols(); ++c) {
        // The tab goes before each cell but the first, so the empty first cell of the header row
        // shows as a leading tab.
        if (c > 0) out += '\t';
        out += table.Cell(r, c);
      }
      out += '\n';
    }
    std::cout << out;
    return 0;
  }
  std::string error;
  if (!WriteTable(args.Output, table, error)) {
    std::cerr << "quorvance table: cannot write " << args.Output << ": " << error << "\n";
    return 1;
  }
  return 0;
}

int RunChart(const std::vector<std::string>& argv, const GlobalOptions& global) {
  const RangeArgs args = Parse(argv, global, "chart", false);
  // The file name is checked before any data is loaded or drawn, so a wrong ending fails at once.
  if (args.Output.empty()) throw std::runtime_error("-o FILE.png or -o FILE.bmp is required");
  const bool png = EndsWith(args.Output, ".png");
  if (!png && !EndsWith(args.Output, ".bmp"))
    throw std::runtime_error("-o writes a .png or a .bmp file");

  // The chart is drawn with the window's fonts, without a screen.
  std::optional<QGuiApplication> app;
  int argc = 1;
  char name[] = "quorvance";
  char* appArgv[] = {name, nullptr};
  // Qt allows one application object in a process, so one that already exists is used as it is.
  if (!QGuiApplication::instance()) {
    // Must come before the application is constructed, because Qt chooses its platform plugin
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app.emplace(argc, appArgv);
  }
  // Set before the canvas is prepared, because its size in pixels depends on the zoom.
  shell::SetZoom(args.Options.Zoom);

  ConsoleHost host("quorvance");
  Panel panel(&host);
  Prepare(panel, args);
  shell::QImageCanvas area;
  shell::PrepareChartCanvas(area);
  ShowChart(panel, area);
  std::string error;
  // Anything that is not .png must be .bmp here, as the check above let only these two through.
  if (!WritePictureAtomic(args.Output, area, png ? PictureFormat::Png : PictureFormat::Bmp,
                          error)) {
    std::cerr << "quorvance chart: cannot write " << args.Output << ": " << error << "\n";
    return 1;
  }
  return 0;
}

// Runs while the program's static objects are initialised; the constant exists only for the calls
// to Register. The && means that `chart` is registered only if the first call returned true.
[[maybe_unused]] const bool kRegistered =
    Register(
        {"table", "fill the 12 x 22 table of a formula over two ranges", kTableHelp, RunTable}) &&
    Register(
        {"chart", "draw the chart of a formula over a range into a picture", kChartHelp, RunChart});

}  // namespace

}  // namespace qrv::cli
