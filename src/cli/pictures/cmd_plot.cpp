// `quorvance plot`: commits one point on a fresh plotter and prints what the plotter shows.
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "calc/calculator.h"
#include "cli/cli.h"
#include "cli/console_host.h"
#include "cli/json.h"
#include "cli/pictures/picture_commands.h"
#include "cli/range_args.h"
#include "plotter/plotter.h"
#include "toolkit/geometry.h"
#include "toolkit/picture_box.h"
#include "toolkit/pictures.h"

namespace qrv::cli {

// Works the plotter as a user would: sets the unit and the mode, fills in angle and radius, clicks
// the compass, then reads the results back from the plotter's text fields. All arguments are
// checked before Qt starts.
int RunPlot(const std::vector<std::string>& args, const GlobalOptions& globals) {
  GlobalOptions options = globals;
  std::string angle, radius, unit = "deg", mode = "coordinates", output;
  bool haveAngle = false, haveRadius = false, json = false;
  for (std::size_t i = 0; i < args.size();) {
    if (TakeGlobalOption(args, i, options)) continue;
    if (args[i] == "--json") {
      json = true;
      ++i;
      continue;
    }
    if (TakeOption(args, i, "--angle", angle)) {
      haveAngle = true;
      continue;
    }
    if (TakeOption(args, i, "--radius", radius)) {
      haveRadius = true;
      continue;
    }
    if (TakeOption(args, i, "--unit", unit)) continue;
    if (TakeOption(args, i, "--mode", mode)) continue;
    if (TakeOption(args, i, "-o", output) || TakeOption(args, i, "--output", output)) {
      // Further down an empty output means that no picture was asked for, so an empty name would
      // be dropped without a word.
      if (output.empty()) throw std::runtime_error("-o takes a file name, not an empty one");
      continue;
    }
    throw std::runtime_error("unknown argument '" + args[i] + "' (see quorvance plot --help)");
  }
  if (!haveAngle || !haveRadius) throw std::runtime_error("--angle and --radius are required");
  NumberOption("--angle", angle);
  // Written as a negated >= so that a value that is not a number is refused along with the
  // negative ones.
  if (!(NumberOption("--radius", radius) >= 0))
    throw std::runtime_error("--radius takes a radius of 0 or more, not '" + radius + "'");
  // The index is the position AngleUnitClick expects, so grad gives 1; -1 marks an unknown word.
  // The mode below is turned into an index for PlotTypeClick in the same way.
  int unitIndex = unit == "deg" ? 0 : unit == "grad" ? 1 : unit == "rad" ? 2 : -1;
  if (unitIndex < 0) throw std::runtime_error("--unit takes deg, grad or rad");
  int modeIndex = mode == "coordinates" ? 0 : mode == "distances" ? 1 : mode == "angles" ? 2 : -1;
  if (modeIndex < 0) throw std::runtime_error("--mode takes coordinates, distances or angles");
  if (!output.empty() && !EndsWith(output, ".png") && !EndsWith(output, ".bmp") &&
      !EndsWith(output, ".svg"))
    throw std::runtime_error("-o writes a .png, an .svg or a .bmp file");

  // The pictures are drawn with the window's fonts, without a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps referring to argc and argv while the application exists, so they are declared before
  // it and outlive it.
  int argc = 1;
  char name[] = "quorvance";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  // The canvas sizes and the plotter's twips per pixel below both depend on the zoom, so it is set
  // before them.
  shell::SetZoom(options.Zoom);

  Calculator calc;
  calc.Start();
  // The unit is chosen before the plotter is built, so the angle typed later is read in it.
  calc.AngleUnitClick(unitIndex);
  SharedAngleUnit<Calculator> angleUnit(calc);
  ConsoleHost host("quorvance plot");
  shell::QImageCanvas plotArea, compass, scaler;
  // Only the plot area is written to a file; the compass and the scaler are there because the
  // plotter draws on them.
  plotArea.SetKeepVectors(true);
  plotArea.Resize(shell::TwipsRect(0, 0, kPlotAreaSide, kPlotAreaSide).size());
  compass.Resize(shell::TwipsRect(0, 0, kCompassSide, kCompassSide).size());
  scaler.Resize(shell::TwipsRect(0, 0, kScalerWidth, kScalerHeight).size());
  SetPlotterLooks(plotArea, compass, scaler);
  Plotter plotter(angleUnit, host, plotArea, compass, scaler);
  plotter.TwipsPerPixel = GridDotTwips(shell::Zoom());
  plotter.Load("");
  // The order matters: the mode and both texts must be in place before CompassClick, which commits
  // the point from them.
  plotter.PlotTypeClick(modeIndex);
  plotter.CurAngle.Text = angle;
  plotter.CurRadius.Text = radius;
  plotter.CompassClick();

  if (json) {
    std::string out = "{\"unit\":";
    AppendJsonString(out, unit);
    out += ",\"mode\":";
    AppendJsonString(out, mode);
    out += ",\"angle\":";
    // Angle and radius are echoed from the arguments, while x, y and the area are read from what
    // the plotter shows and so carry its rounding.
    AppendJsonNumber(out, ReadNumber(angle));
    out += ",\"radius\":";
    AppendJsonNumber(out, ReadNumber(radius));
    out += ",\"x\":";
    AppendJsonNumberText(out, plotter.PolarX.Text);
    out += ",\"y\":";
    AppendJsonNumberText(out, plotter.PolarY.Text);
    // The caption holds the area after its colon; without a triangle there is none.
    const std::size_t colon = plotter.TriArea.find(':');
    out += ",\"area\":";
    // For a caption ending in ": 12.5" the part after the colon gives 12.5. Without a colon the
    // view is empty and the area is written as null.
    AppendJsonNumberText(out, colon == std::string::npos ? std::string_view()
                                                         : std::string_view(plotter.TriArea).substr(colon + 1));
    out += "}\n";
    std::fputs(out.c_str(), stdout);
  } else {
    std::printf("%s\n%s\n%s\n", plotter.PolarX.Text.c_str(), plotter.PolarY.Text.c_str(),
                plotter.TriArea.c_str());
  }
  // The values are already printed by now, so a picture that cannot be written changes the exit
  // code to 1 but not the output.
  if (!output.empty()) {
    std::string error;
    if (!WritePictureAtomic(output, plotArea, PictureFormatOf(output), error)) {
      std::fprintf(stderr, "quorvance plot: cannot write %s: %s\n", EscapedToken(output).c_str(),
                   error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace qrv::cli
