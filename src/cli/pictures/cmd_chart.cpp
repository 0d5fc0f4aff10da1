// `quorvance chart`: the range evaluation of the main window's Show Chart button, drawn into a
// picture without a window.
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "cli/console_host.h"
#include "cli/json.h"
#include "cli/pictures/picture_commands.h"
#include "cli/range_args.h"
#include "datawin/chart_win.h"
#include "datawin/range_eval.h"
#include "toolkit/geometry.h"
#include "toolkit/picture_box.h"
#include "toolkit/pictures.h"

namespace qrv::cli {

namespace {

// x,y with a header line; a point where the formula failed has no y.
std::string ChartCsv(const ChartLayout& layout) {
  // The loop counts by Values, so XValues must be at least as long. A failed point at x = 0.5
  // becomes the line "0.5," and keeps its place among the rows.
  std::string out = "x,y\n";
  for (std::size_t k = 0; k < layout.Values.size(); ++k) {
    out += ShortestNumber(layout.XValues[k]);
    out += ',';
    out += ShortestNumber(layout.Values[k]);
    out += '\n';
  }
  return out;
}

// The title and the parameters come from the prepared range, but the ends of x from the arguments,
// since the bay's value for that row is only the start. Slot 1 is written as number 2, as the user
// typed it after --x.
std::string ChartJson(const PreparedRange& range, const RangeArgs& args,
                      const ChartLayout& layout) {
  std::string out = "{";
  AppendJsonFormula(out, range.Index, range.Title);
  out += ',';
  AppendJsonParameters(out, range.Calc.Bay);
  out += ",\"x\":{\"number\":";
  out += std::to_string(args.X.Slot + 1);
  out += ",\"from\":";
  AppendJsonNumber(out, ReadNumber(args.X.From));
  out += ",\"to\":";
  AppendJsonNumber(out, ReadNumber(args.X.To));
  out += "},\"points\":[";
  for (std::size_t k = 0; k < layout.Values.size(); ++k) {
    // The comma goes before each point but the first, so the list is valid JSON for no points too,
    // and each point gets a line of its own.
    out += k ? ",\n[" : "\n[";
    AppendJsonNumber(out, layout.XValues[k]);
    out += ',';
    AppendJsonNumber(out, layout.Values[k]);
    out += ']';
  }
  out += "\n]}\n";
  return out;
}

}  // namespace

// Prints the points or writes a picture, not both. The conflicts are settled before Qt starts or
// files are read.
int RunChart(const std::vector<std::string>& argv, const GlobalOptions& global) {
  const RangeArgs args = ParseRangeArgs(argv, global, "chart", false, true);
  const bool data = args.Json || args.Csv;
  if (data && !args.Output.empty())
    throw std::runtime_error("--csv and --json print the points instead of a picture: no -o");
  if (!data && args.Output.empty())
    throw std::runtime_error("-o FILE.png, FILE.svg or FILE.bmp is required (or --csv, --json)");
  if (!data && !EndsWith(args.Output, ".png") && !EndsWith(args.Output, ".bmp") &&
      !EndsWith(args.Output, ".svg"))
    throw std::runtime_error("-o writes a .png, an .svg or a .bmp file");

  // The chart is drawn with the window's fonts, without a screen.
  std::optional<QGuiApplication> app;
  int argc = 1;
  char name[] = "quorvance";
  char* appArgv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app.emplace(argc, appArgv);
  }
  shell::SetZoom(args.Options.Zoom);

  ConsoleHost host("quorvance");
  PreparedRange range;
  PrepareRange(range, args, host);
  shell::QImageCanvas area;
  // Set before anything is drawn, because a canvas can keep only the drawing that comes after.
  area.SetKeepVectors(true);
  // Uses the zoom set above, so SetZoom has to come first.
  area.Resize(shell::TwipsRect(0, 0, kChartAreaWidth, kChartAreaHeight).size());
  SetChartAreaLooks(area);
  ChartLayout layout;
  // Needed for --csv and --json too: the call that draws the chart also fills the layout they
  // print. That is why the data output goes through Qt and a canvas as well.
  ShowChart(range.Chosen(), area, layout);
  if (data) {
    // ParseRangeArgs refuses --json together with --csv, so when Json is false here the output is
    // CSV.
    std::fputs((args.Json ? ChartJson(range, args, layout) : ChartCsv(layout)).c_str(), stdout);
    return 0;
  }
  std::string error;
  if (!WritePictureAtomic(args.Output, area, PictureFormatOf(args.Output), error)) {
    std::fprintf(stderr, "quorvance chart: cannot write %s: %s\n",
                 EscapedToken(args.Output).c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace qrv::cli
