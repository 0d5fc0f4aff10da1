// `quorvance chart`: the range evaluation of the main window's Show Chart button, drawn into a
// picture without a window.
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "cli/console_host.h"
#include "cli/pictures/picture_commands.h"
#include "cli/range_args.h"
#include "datawin/chart_win.h"
#include "datawin/range_eval.h"
#include "toolkit/geometry.h"
#include "toolkit/picture_box.h"
#include "toolkit/pictures.h"

namespace qrv::cli {

int RunChart(const std::vector<std::string>& argv, const GlobalOptions& global) {
  const RangeArgs args = ParseRangeArgs(argv, global, "chart", false);
  if (args.Output.empty()) throw std::runtime_error("-o FILE.png or -o FILE.bmp is required");
  const bool png = EndsWith(args.Output, ".png");
  if (!png && !EndsWith(args.Output, ".bmp"))
    throw std::runtime_error("-o writes a .png or a .bmp file");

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
  area.Resize(shell::TwipsRect(0, 0, kChartAreaWidth, kChartAreaHeight).size());
  SetChartAreaLooks(area);
  ShowChart(range.Chosen(), area);
  std::string error;
  if (!WritePictureAtomic(args.Output, area, png ? PictureFormat::Png : PictureFormat::Bmp,
                          error)) {
    std::fprintf(stderr, "quorvance chart: cannot write %s: %s\n",
                 EscapedToken(args.Output).c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace qrv::cli
