#include "formulas/data_folder.h"

#include <pwd.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace qrv {

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Writable(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The base-directory rules allow only absolute paths: a relative one would put the data wherever
// the program happens to be started.
bool Absolute(const char* path) {
  return path && path[0] == '/';
}

}  // namespace

std::string ProgramFolder() {
  // Found once: the auxiliary vector's name is read against the folder the program started in.
  static const std::string folder = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) return exe.parent_path().string();
    // Without /proc: the name the program was started by, as the kernel kept it. Never the
    // current folder on a guess, which would run and read whatever lies there.
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (!started || !*started) return std::string();
    char* resolved = ::realpath(started, nullptr);
    if (!resolved) return std::string();
    const fs::path path(resolved);
    std::free(resolved);
    return path.parent_path().string();
  }();
  return folder;
}

std::string DataFolders::ShippedPath(const std::string& name) const {
  if (ProgramFolder.empty()) return "";
  std::string beside = ProgramFolder + "/" + name;
  if (Exists(beside)) return beside;
  std::string shared = ProgramFolder + "/../share/quorvance4/" + name;
  if (Exists(shared)) return fs::path(shared).lexically_normal().string();
  return beside;
}

std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (Absolute(xdg)) return std::string(xdg) + "/quorvance4";
  const char* home = std::getenv("HOME");
  if (!Absolute(home)) {
    // No usable HOME (a service, `env -i`): the account's home folder.
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && Absolute(pw->pw_dir) ? pw->pw_dir : nullptr;
  }
  return std::string(home ? home : "") + "/.local/share/quorvance4";
}

// A file every installation ships (the plotter's pointer figure): where it is shows where the
// shipped files went.
constexpr const char* kShippedMark = "pointer.grm";

DataFolders FindDataFolders(const std::string& programFolder, const std::string& dataDir) {
  DataFolders folders;
  folders.ProgramFolder = programFolder;
  std::error_code ec;
  if (!dataDir.empty()) {
    fs::create_directories(dataDir, ec);
    folders.WriteFolder = dataDir;
    return folders;
  }
  if (programFolder.empty()) {
    // The program's folder is not known: nothing is kept where the program happens to run.
    folders.WriteFolder = UserDataFolder();
    fs::create_directories(folders.WriteFolder, ec);
    folders.Notice =
        "The program's own folder cannot be found, so the formulas and constants are "
        "kept in " +
        folders.WriteFolder + ".";
    return folders;
  }
  // An installed program (its shipped files under ../share, none beside it) keeps the data of
  // each user in that user's folder, even where it could write beside itself (root, a prefix
  // in the home folder).
  const bool installed = !Exists(programFolder + "/" + kShippedMark) &&
                         Exists(programFolder + "/../share/quorvance4/" + kShippedMark);
  const bool writable = Writable(programFolder);
  if (writable && !installed) {
    folders.WriteFolder = programFolder;
    return folders;
  }
  folders.WriteFolder = UserDataFolder();
  // For an installed program the per-user folder is simply where data lives: nothing to say.
  // A build tree or an unpacked copy that cannot be written is told, the first time only: once
  // the files are there, the user knows.
  const bool told =
      installed || Exists(folders.ConstantFilePath()) || Exists(folders.FormulaFilePath());
  fs::create_directories(folders.WriteFolder, ec);
  if (!told) {
    folders.Notice = "The program's folder " + programFolder +
                     " cannot be written, so the formulas and constants are kept in " +
                     folders.WriteFolder + ".";
  }
  return folders;
}

}  // namespace qrv
