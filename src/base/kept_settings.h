// The settings the program keeps between runs: an INI file in the user's configuration folder,
// read at start and changed one setting at a time, under a lock, by every instance.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

// "section/key" -> value, as the file holds them.
using SettingValues = std::map<std::string, std::string>;

// $XDG_CONFIG_HOME/quorvance4 when the variable holds an absolute path, else
// ~/.config/quorvance4 (HOME, or the account's home folder when HOME is unset or relative).
std::string SettingsFolder();

// The file in a folder: "<folder>/settings".
std::string SettingsPathIn(const std::string& folder);

// Reads an INI text: [section] lines, key=value lines (blanks around both trimmed), blank lines
// and comments (# or ;). nullopt for anything else, a key outside a section, a text that is no
// UTF-8 or larger than kLargestSettingsFile.
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024;
std::optional<SettingValues> ParseSettings(std::string_view text);

// The values as an INI text, section by section in name order.
std::string FormatSettings(const SettingValues& values);

// The file of one configuration folder.
class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // The values the file holds ({} when there is none). A file that is there but cannot be
  // read as settings, or whose values `valid` refuses, is set aside (settings.bad, ...) and
  // `message` says so; the values are then {}.
  SettingValues Load(std::string& message, bool (*valid)(const SettingValues&) = nullptr);

  // Under the file's lock: reads the file as it is now (another instance may have changed
  // it), sets the given values and writes it atomically, creating the folder. Each setting is
  // written as the last instance to change it left it, and no other is lost. A file that
  // another instance left unreadable is set aside first. Returns "" or what went wrong.
  std::string Change(const SettingValues& changed);

 private:
  std::string path_;
};

}  // namespace qrv
