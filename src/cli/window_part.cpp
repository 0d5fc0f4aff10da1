/*
 * Finds the window part's shared library, loads it into this process and calls its single entry.
 * Picture commands and the window take the same path through Call; a null command tells the entry
 * to open the window. The entry's result becomes the exit status.
 */
#include "cli/window_part.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "formulas/data_folder.h"

namespace qrv::cli {

namespace {

constexpr const char* kWindowPartFile = "quorvance-window.so";

int Call(const char* command, const std::vector<std::string>* args, const GlobalOptions& options,
         int argc, char** argv) {
  const std::string path = WindowPartPath();
  if (path.empty()) {
    std::fprintf(stderr,
                 "quorvance: the window part %s is neither beside the program nor in "
                 "../lib/quorvance4/\n",
                 kWindowPartFile);
    return 1;
  }
  // Never closed: Qt keeps its clean-up for the end of the process.
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  // The lookup is skipped without a library, since a null handle can make dlsym search the whole
  // program instead.
  void* symbol = library ? dlsym(library, kWindowPartEntry) : nullptr;
  if (!symbol) {
    std::fprintf(stderr, "quorvance: cannot load the window part: %s\n", dlerror());
    return 1;
  }
  WindowPartEntry entry = nullptr;
  static_assert(sizeof entry == sizeof symbol);
  // Copies the pointer's bytes because C++ does not guarantee a cast from an object pointer to a
  // function pointer.
  std::memcpy(&entry, &symbol, sizeof entry);
  return entry(command, args, &options, argc, argv);
}

}  // namespace

std::string WindowPartPath() {
  const std::string folder = ProgramFolder();
  for (const std::string& candidate : {folder + "/" + kWindowPartFile,
                                       folder + "/../lib/quorvance4/" + kWindowPartFile}) {
    // The first readable candidate wins, so a library beside the program hides an installed one.
    if (access(candidate.c_str(), R_OK) == 0) return candidate;
  }
  return {};
}

int RunInWindowPart(const char* command, const std::vector<std::string>& args,
                    const GlobalOptions& options) {
  return Call(command, &args, options, 0, nullptr);
}

int OpenWindow(int argc, char** argv, const GlobalOptions& options) {
  return Call(nullptr, nullptr, options, argc, argv);
}

}  // namespace qrv::cli
