/*
 * Keeps settings in a text file of [section] headings and key=value lines, held in memory as
 * values named section/key. Load and Change both read the file up to a size limit and pass it to
 * ParseSettings, which accepts the whole text or nothing. Change then merges the new values into
 * what it read and writes the text from FormatSettings atomically.
 */
#include "base/kept_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/atomic_file.h"

namespace qrv {

namespace {

bool Absolute(const char* path) {
  return path && path[0] == '/';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Checks the shape of the sequences: the top bits of the lead byte give the length, so 0xE2 (0xE2
// >> 4 is 14) needs two more bytes of the form 10xxxxxx. A stray continuation byte or a cut-off
// sequence fails.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

// A relative path in XDG_CONFIG_HOME or HOME counts as unset, so the folder does not depend on the
// working directory.
std::string SettingsFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (Absolute(xdg)) return std::string(xdg) + "/quorvance4";
  const char* home = std::getenv("HOME");
  if (!Absolute(home)) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && Absolute(pw->pw_dir) ? pw->pw_dir : nullptr;
  }
  return std::string(home ? home : "") + "/.config/quorvance4";
}

std::string SettingsPathIn(const std::string& folder) {
  return folder + "/settings";
}

std::optional<SettingValues> ParseSettings(std::string_view text) {
  if (text.size() > kLargestSettingsFile || !IsUtf8(text)) return std::nullopt;
  SettingValues values;
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) return std::nullopt;
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      // A slash is refused in sections and keys because it joins the two in the name, and
      // FormatSettings splits the name at its first slash.
      if (section.empty() || section.find_first_of("[]/=") != std::string::npos) return std::nullopt;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || section.empty()) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty() || key.find_first_of("[]/") != std::string_view::npos) return std::nullopt;
    // The key ended at the first "=", so a value may hold more of them: a=b=c gives key a and
    // value b=c. A repeated key keeps its last value.
    values[section + "/" + std::string(key)] = std::string(Trim(line.substr(eq + 1)));
  }
  return values;
}

std::string FormatSettings(const SettingValues& values) {
  std::string out, section;
  for (const auto& [name, value] : values) {
    const std::size_t slash = name.find('/');
    const std::string s = name.substr(0, slash);
    // A heading is written when the section changes, so the names of a section must follow one
    // another to share one.
    if (s != section) {
      if (!out.empty()) out += '\n';
      out += "[" + s + "]\n";
      section = s;
    }
    out += name.substr(slash + 1) + "=" + value + "\n";
  }
  return out;
}

SettingValues SettingsFile::Load(std::string& message, bool (*valid)(const SettingValues&)) {
  message.clear();
  if (!FileExists(path_) && !IsNonRegularFile(path_)) return {};
  // One byte over the limit is read so that ParseSettings refuses an oversized file instead of
  // taking its cut-off start for the whole.
  const std::optional<std::string> bytes = ReadFilePrefix(path_, kLargestSettingsFile + 1);
  std::optional<SettingValues> values = bytes ? ParseSettings(*bytes) : std::nullopt;
  if (values && (!valid || valid(*values))) return *values;
  // Set aside under the lock, so that no instance's change of it is lost in between; the
  // damaged file itself goes, and the next change writes a new one.
  FileLock lock(path_);
  std::string aside;
  if (CopyAside(path_, &aside)) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    message = "The settings file " + path_ + " could not be read; it was set aside as " +
              FileName(aside) + ", and the program starts with its usual settings.";
  } else {
    message = "The settings file " + path_ +
              " could not be read; the program starts with its usual settings.";
  }
  return {};
}

std::string SettingsFile::Change(const SettingValues& changed) {
  std::error_code ec;
  // The lock file lies beside the settings file, so the folder has to exist before the lock is
  // taken.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  FileLock lock(path_);
  if (lock.GaveUp()) return "another instance holds the settings file";
  // The file is read again after the lock, so that values another instance wrote stay, except for
  // the names in `changed`.
  SettingValues now;
  if (FileExists(path_)) {
    const std::optional<std::string> bytes = ReadFilePrefix(path_, kLargestSettingsFile + 1);
    if (std::optional<SettingValues> read = bytes ? ParseSettings(*bytes) : std::nullopt) {
      now = std::move(*read);
    } else {
      CopyAside(path_);
    }
  }
  for (const auto& [name, value] : changed) now[name] = value;
  std::string error;
  if (!WriteFileAtomic(path_, FormatSettings(now), error, NonRegularTarget::Refuse)) return error;
  return "";
}

}  // namespace qrv
