// A desktop locale that writes numbers with a decimal comma, as Qt makes the process's own
// locale at start-up: the tests that keep every number the program reads or writes independent
// of the desktop run under it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qrv::test {

namespace detail {

inline bool HasDecimalComma(const char* name) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  bool comma = false;
  if (std::setlocale(LC_ALL, name)) comma = std::string(std::localeconv()->decimal_point) == ",";
  std::setlocale(LC_ALL, before.c_str());
  return comma;
}

// Generates de_DE.UTF-8 with localedef into a folder of the build tree, once for all the test
// programs: into a fresh folder first, then renamed into place, so that test programs running
// side by side never see half a locale.
inline std::string GeneratedLocaleFolder() {
  const std::filesystem::path folder = std::filesystem::path(QRV_BINARY_DIR) / "test-locales";
  std::error_code ec;
  if (std::filesystem::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC", ec)) return folder.string();
  std::string pattern = folder.string() + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + pattern + "/de_DE.UTF-8' >/dev/null 2>&1";
  // localedef warns (exit status 1) about details of some locale sources; what counts is
  // whether the locale was written.
  [[maybe_unused]] int status = std::system(command.c_str());
  if (std::filesystem::exists(std::filesystem::path(pattern) / "de_DE.UTF-8" / "LC_NUMERIC", ec))
    std::filesystem::rename(pattern, folder, ec);
  std::filesystem::remove_all(pattern, ec);  // left only when another program was first
  return std::filesystem::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC", ec) ? folder.string() : "";
}

}  // namespace detail

// The name of a locale with a decimal comma that setlocale accepts, with LOCPATH set in the
// environment when it had to be generated (programs started from the test inherit both);
// "" when the machine has none and cannot make one.
inline std::string DecimalCommaLocale() {
  static const std::string name = [] {
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"})
      if (detail::HasDecimalComma(n)) return std::string(n);
    const std::string folder = detail::GeneratedLocaleFolder();
    if (folder.empty()) return std::string();
    setenv("LOCPATH", folder.c_str(), 1);
    return detail::HasDecimalComma("de_DE.UTF-8") ? std::string("de_DE.UTF-8") : std::string();
  }();
  return name;
}

// While alive, the process runs under the decimal-comma locale (as after Qt's
// setlocale(LC_ALL, "") on such a desktop), and programs it starts get it through LC_ALL.
class DecimalCommaScope {
 public:
  DecimalCommaScope() : name_(DecimalCommaLocale()) {
    const char* before = std::setlocale(LC_ALL, nullptr);
    before_ = before ? before : "C";
    if (const char* env = std::getenv("LC_ALL")) {
      hadEnv_ = true;
      envBefore_ = env;
    }
    if (name_.empty()) return;
    std::setlocale(LC_ALL, name_.c_str());
    setenv("LC_ALL", name_.c_str(), 1);
  }
  ~DecimalCommaScope() {
    std::setlocale(LC_ALL, before_.c_str());
    if (hadEnv_) {
      setenv("LC_ALL", envBefore_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  DecimalCommaScope(const DecimalCommaScope&) = delete;
  DecimalCommaScope& operator=(const DecimalCommaScope&) = delete;

  // False (with the reason given to the test log) when no such locale could be had.
  bool Active() const { return !name_.empty(); }

 private:
  std::string name_, before_, envBefore_;
  bool hadEnv_ = false;
};

// Opens a test body that needs the decimal comma; skips with the reason where the machine
// can neither provide nor generate such a locale.
#define QRV_UNDER_DECIMAL_COMMA(scope)                                                    \
  ::qrv::test::DecimalCommaScope scope;                                                   \
  if (!scope.Active())                                                                    \
  GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef could not " \
                  "make de_DE.UTF-8 (install the locales package)"

}  // namespace qrv::test
