// The shared temporary folder as an attacker leaves it: TMPDIR points, for as long as this
// lives, at a folder of the test's own in which a symlink to a victim file waits under every
// name a save of this process could guess. A save that stays out of TMPDIR leaves it as it was.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace qrv::test {

class PlantedTempDir {
 public:
  // `prefixes` name the guesses: prefix + pid + "-" + n + ".bmp" for the first hundred n.
  explicit PlantedTempDir(const std::vector<std::string>& prefixes) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "qrv-planted-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    Path = root_ + "/tmp";
    fs::create_directory(Path);
    victim_ = root_ + "/victim";
    std::ofstream(victim_) << kVictimText;
    for (const std::string& prefix : prefixes)
      for (int n = 1; n <= 100; ++n) {
        const std::string name =
            prefix + std::to_string(getpid()) + "-" + std::to_string(n) + ".bmp";
        fs::create_symlink(victim_, Path + "/" + name);
        planted_.push_back(name);
      }
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", Path.c_str(), 1);
  }
  ~PlantedTempDir() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  PlantedTempDir(const PlantedTempDir&) = delete;
  PlantedTempDir& operator=(const PlantedTempDir&) = delete;

  // "" when the victim and the planted links are as they were and nothing else is in TMPDIR;
  // otherwise what changed.
  std::string Changed() const {
    namespace fs = std::filesystem;
    std::ifstream in(victim_);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text != kVictimText) return "the victim was written: " + text.substr(0, 20);
    std::size_t links = 0;
    for (const auto& entry : fs::directory_iterator(Path)) {
      if (!entry.is_symlink()) return "a file was left in TMPDIR: " + entry.path().string();
      ++links;
    }
    if (links != planted_.size()) return "a planted link was removed";
    return "";
  }

  std::string Path;  // TMPDIR

 private:
  static constexpr const char* kVictimText = "not to be written by the program";
  std::string root_, victim_;
  std::vector<std::string> planted_;
  std::optional<std::string> old_;
};

}  // namespace qrv::test
