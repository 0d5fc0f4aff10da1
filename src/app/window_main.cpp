// `quorvance-window`: the window, `chart` and `plot`, the part of `quorvance` that needs Qt. The
// program runs it in its own process (exec), so the window process holds one C++ runtime, the
// one its Qt libraries share, and none of the text commands' code.
//   quorvance-window --program-folder=DIR ARGS...
// DIR is the program's folder (its shipped and data files are found from there); ARGS are the
// program's: global options, then nothing (the window) or `chart`/`plot` and their arguments.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/pictures/picture_commands.h"
#include "shell/app.h"
#include "toolkit/modules.h"

// Messages go out through stdio: the window process sets up no C++ streams (their set-up, the
// classic locale's facets, is about 0.3 MiB of the window's memory).

int main(int argc, char** argv) {
  using qrv::cli::kProgramFolderOption;
  const std::string folderOption = argc > 1 ? argv[1] : "";
  if (folderOption.rfind(kProgramFolderOption, 0) != 0) {
    std::fputs("quorvance-window is started by quorvance; run quorvance instead\n", stderr);
    return 2;
  }
  qrv::cli::GlobalOptions options;
  options.ProgramFolder = folderOption.substr(std::string(kProgramFolderOption).size());
  std::vector<std::string> args(argv + 2, argv + argc);
  std::size_t i = 0;
  try {
    while (i < args.size() && (qrv::cli::TakeGlobalOption(args, i, options) ||
                               (args[i] != "chart" && args[i] != "plot" &&
                                qrv::cli::TakeWindowArgument(args, i, options)))) {
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvance: %s\n", qrv::cli::EscapedToken(e.what()).c_str());
    return 2;
  }
  if (i == args.size()) {
    // Qt sees the program's own arguments, as if the program had opened the window itself.
    argv[1] = argv[0];
    return qrv::shell::RunApplication(argc - 1, argv + 1,
                                      {options.DataDir, options.Zoom, options.ProgramFolder,
                                       options.ZoomGiven, options.Defaults, options.TableFile});
  }
  qrv::shell::SetModuleFolder(options.ProgramFolder);  // SVG writing is a module
  const std::string name = args[i];
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      args.end());
  // A usage error is reported as the program reports its own.
  try {
    if (name == "chart") return qrv::cli::FinishOutput(qrv::cli::RunChart(rest, options));
    if (name == "plot") return qrv::cli::FinishOutput(qrv::cli::RunPlot(rest, options));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvance %s: %s\n", name.c_str(),
                 qrv::cli::EscapedToken(e.what()).c_str());
    return 2;
  }
  std::fprintf(stderr, "quorvance-window: no command '%s'\n", qrv::cli::EscapedToken(name).c_str());
  return 2;
}
