// `quorvance chart` and `quorvance plot`: their names and help texts are here; they run in the
// window part, loaded when one of them is called.
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/text/window_part.h"

namespace qrv::cli {

namespace {

// The pixel size in this text follows from the chart area's twips: 7188 / 15 = 479.2 and 5352 / 15
// = 356.8, rounded to 479 x 357. It has to be kept in step by hand with kChartAreaWidth and
// kChartAreaHeight in datawin/chart_win.h. The 1001 printed points are the 1000 steps plus the
// starting one.
constexpr const char* kChartHelp =
    "Usage: quorvance chart FORMULA --x N FROM TO [--param N=VALUE]... -o FILE [--zoom F]\n"
    "       quorvance chart FORMULA --x N FROM TO [--param N=VALUE]... --csv|--json\n"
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
    "  -o FILE           the picture: FILE.png, FILE.svg (a vector picture, its texts as\n"
    "                    text) or FILE.bmp (a Windows bitmap, as the chart window's Save\n"
    "                    writes it)\n"
    "  --csv             print the chart's 1001 points (x from FROM to TO in 1000 steps)\n"
    "                    instead: a line x,y first, then one line a point; y is empty where\n"
    "                    the formula cannot be computed\n"
    "  --json            print them as one JSON object instead: {\"formula\": {\"number\",\n"
    "                    \"name\"}, \"parameters\": [{\"number\", \"name\", \"value\"}], \"x\":\n"
    "                    {\"number\", \"from\", \"to\"}, \"points\": [[x, y], ...]} (y null\n"
    "                    where the formula cannot be computed)\n"
    "  --zoom F          draw F times larger (0.25 to 8)\n"
    "  --data-dir DIR    read the formula and constants files in DIR\n"
    "  --help            show this text\n"
    "\n"
    "Example:\n"
    "  quorvance chart \"Simple Sine Wave\" --param 1=1 --x 2 0 360 -o sine.png\n";

// The three result lines of the example are literal text, so a change in how the boxes or the area
// caption are formatted must be copied here by hand. The options listed are not parsed in this
// file either; a new one has to be added both to this text and to the window part that reads it.
constexpr const char* kPlotHelp =
    "Usage: quorvance plot --angle A --radius R [--unit deg|grad|rad]\n"
    "                      [--mode coordinates|distances|angles] [--json]\n"
    "                      [-o FILE.png|FILE.svg|FILE.bmp]\n"
    "\n"
    "Opens a plotter with the calculator's angle unit set to --unit (degrees by default),\n"
    "chooses the triangle's label style (--mode, coordinates by default), types A into the\n"
    "Angle box and R into the Radius box and commits the point as a click on the compass\n"
    "does: the grid, the labelled triangle, the coordinates and the area. Then prints three\n"
    "lines: the text of the X box, the text of the Y box and the area caption.\n"
    "\n"
    "A and R are decimal numbers such as 30, 2.5 or 1E-3 (with a point); R is 0 or more.\n"
    "\n"
    "Options:\n"
    "  --angle A         the angle, in the chosen unit\n"
    "  --radius R        the radius, in measurement units\n"
    "  --unit U          deg, grad or rad\n"
    "  --mode M          coordinates, distances or angles\n"
    "  -o FILE           also write the picture of the plot area, as PNG (.png), SVG (.svg,\n"
    "                    a vector picture) or a Windows bitmap (.bmp)\n"
    "  --json            print one JSON object instead of the three lines: {\"unit\",\n"
    "                    \"mode\", \"angle\", \"radius\", \"x\", \"y\" (the X and Y boxes),\n"
    "                    \"area\"}\n"
    "  --zoom F          draw the picture F times larger\n"
    "  --help            show this text\n"
    "\n"
    "Example:\n"
    "  quorvance plot --angle 30 --radius 10\n"
    "    8.66\n"
    "    -5.01\n"
    "    Area of triangle:  21.6506358681144 units\n";

// Registered commands receive only their arguments and the global options, not the name they were
// called by, so each picture command has its own small function that supplies the name. The
// arguments go on unread, and mistakes in them are found by the window part. The call replaces
// this process when it succeeds, so the returned value is seen only when the start failed, and
// nothing placed after it would run on success.
int CallChart(const std::vector<std::string>& args, const GlobalOptions& options) {
  return RunInWindowPart("chart", args, options);
}

// The global options travel separately from the arguments: with a zoom of 2 and no data folder the
// window part is started with `--zoom 2 plot` followed by these arguments, and a zoom of 1 is left
// out.
int CallPlot(const std::vector<std::string>& args, const GlobalOptions& options) {
  return RunInWindowPart("plot", args, options);
}

// One constant registers both commands while the program starts up. The && keeps the order, chart
// before plot, and means plot is registered only if the first call returned true.
[[maybe_unused]] const bool kRegistered =
    Register({"chart", "draw the chart of a formula over a range into a picture", kChartHelp,
              CallChart}) &&
    Register({"plot", "commit a point on the plotter and print its coordinates and area",
              kPlotHelp, CallPlot});

}  // namespace

}  // namespace qrv::cli
