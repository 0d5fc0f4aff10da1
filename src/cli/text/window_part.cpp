#include "cli/text/window_part.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>

#include "base/numeric.h"
#include "formulas/data_folder.h"

namespace qrv::cli {

namespace {

constexpr const char* kWindowPartFile = "quorvance-window";

// Becomes the window part with these arguments (after the program's name and folder); returns
// only when that fails. `programName` "" names the window part itself.
int Become(std::string programName, const std::vector<std::string>& args) {
  if (ProgramFolder().empty()) {
    std::fputs(
        "quorvance: the program's own folder cannot be found (is /proc missing?), so the "
        "window part is not started\n",
        stderr);
    return 1;
  }
  const std::string path = WindowPartPath();
  if (programName.empty()) programName = path;
  if (path.empty()) {
    std::fprintf(stderr,
                 "quorvance: the window part %s is neither beside the program nor in "
                 "../lib/quorvance4/\n",
                 kWindowPartFile);
    return 1;
  }
  std::vector<std::string> texts;
  texts.reserve(args.size() + 2);
  texts.push_back(std::move(programName));
  texts.push_back(kProgramFolderOption + ProgramFolder());
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  std::cout.flush();
  std::fflush(nullptr);
  execv(path.c_str(), argv.data());
  std::fprintf(stderr, "quorvance: cannot start the window part %s: %s\n",
               EscapedToken(path).c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

std::string WindowPartPath() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return {};
  for (const std::string& candidate :
       {folder + "/" + kWindowPartFile, folder + "/../lib/quorvance4/" + kWindowPartFile}) {
    // A folder of that name (the installed layout's lib/quorvance4 beside bin) is not it.
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

int RunInWindowPart(const char* command, const std::vector<std::string>& args,
                    const GlobalOptions& options) {
  // The global options as the window part reads them again, then the command.
  std::vector<std::string> all;
  if (!options.DataDir.empty()) all.insert(all.end(), {"--data-dir", options.DataDir});
  // The zoom's shortest text that reads back as the same value, with a point whatever the locale.
  if (options.Zoom != 1.0) all.insert(all.end(), {"--zoom", RoundTripFormat(options.Zoom)});
  all.push_back(command);
  all.insert(all.end(), args.begin(), args.end());
  return Become("", all);
}

int OpenWindow(int argc, char** argv, const GlobalOptions&) {
  // The window part reads the program's own arguments again (they hold only global options);
  // the window keeps the program's name (the instance in its X11 class).
  return Become(argc > 0 ? argv[0] : "quorvance", std::vector<std::string>(argv + 1, argv + argc));
}

}  // namespace qrv::cli
