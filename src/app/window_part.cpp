// The window part's one entry: the window, or a command that draws with the window's toolkit.
#include "cli/window_part.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/pictures/picture_commands.h"
#include "shell/app.h"

extern "C" __attribute__((visibility("default"))) int QrvWindowPart(
    const char* command, const std::vector<std::string>* args,
    const qrv::cli::GlobalOptions* options, int argc, char** argv) {
  if (!command) return qrv::shell::RunApplication(argc, argv, {options->DataDir, options->Zoom});
  // A usage error is reported here, as the program reports its own: the program has a C++
  // runtime of its own, so no exception goes back to it.
  const std::string name = command;
  try {
    if (name == "chart") return qrv::cli::RunChart(*args, *options);
    if (name == "plot") return qrv::cli::RunPlot(*args, *options);
  } catch (const std::exception& e) {
    std::cerr << "quorvance " << name << ": " << e.what() << "\n";
    return 2;
  }
  return 2;
}

// The program checks the entry's type through this declaration.
[[maybe_unused]] static constexpr qrv::cli::WindowPartEntry kEntryType = QrvWindowPart;
