// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "formulas/data_folder.h"

namespace qrv::test {

// Gives a test its own directory for as long as the object lives: the constructor creates it, the
// helpers resolve names inside it, and the destructor deletes the whole tree. Copying is disabled
// because a copy's destructor would delete the folder under the other owner.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-formulas-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of pattern.
    Path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return Path + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  // Data folders with everything in this folder.
  DataFolders Folders() const {
    DataFolders f;
    f.ProgramFolder = Path;
    f.WriteFolder = Path;
    return f;
  }

  std::string Path;
};

}  // namespace qrv::test
