// Opening the display: the platform chosen from the session, and the one line the window ends
// with when there is no display to open.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "shell/display_open.h"

namespace qrv::shell {
namespace {

// Checks the choice of Qt platform and the message for a missing display, first through
// ChoosePlatform and NoDisplayLine with made-up settings, then by running the built program. The
// first two tests pass the environment values as arguments, null standing for an unset variable,
// so they don't touch the process's own environment. The last one starts the program through a
// shell and judges its output and exit status.
TEST(DisplayOpening, OnlyAWaylandDisplayChoosesWayland) {
  struct Case {
    const char *qt, *display, *wayland;
    std::string platform;
  };
  // An empty string counts as unset: "", "" and "wayland-0" give "wayland", just as two nulls do.
  // An empty result means no platform is imposed.
  for (const Case& c :
       {Case{nullptr, nullptr, "wayland-0", "wayland"}, Case{"", "", "wayland-0", "wayland"},
        Case{nullptr, ":0", "wayland-0", ""},   // both: Qt's own choice
        Case{"xcb", nullptr, "wayland-0", ""},  // the user's choice stands
        Case{nullptr, ":0", nullptr, ""}, Case{nullptr, nullptr, nullptr, ""}})
    EXPECT_EQ(ChoosePlatform(c.qt, c.display, c.wayland), c.platform)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
}

TEST(DisplayOpening, TheLineSaysWhyAndPointsToTheTextCommands) {
  struct Case {
    const char *display, *wayland;
    bool pluginMissing;
    std::string why;
  };
  for (const Case& c : {
           Case{nullptr, nullptr, false, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
           Case{":5", nullptr, false, "the X display :5 refused the connection"},
           Case{nullptr, "wayland-1", false,
                "the Wayland display wayland-1 refused the connection"},
           Case{nullptr, "wayland-1", true,
                "the Wayland display wayland-1 needs Qt's Wayland plugin, in the package "
                "qt6-wayland"},
       }) {
    const std::string line = NoDisplayLine(c.display, c.wayland, c.pluginMissing);
    EXPECT_EQ(line, "quorvance: no display could be opened (" + c.why +
                        "); the text commands, such as quorvance keys 2 + 3 =, work without one");
  }
}

// The program itself, started without a display and with one that is not there.
TEST(DisplayOpening, WithoutADisplayTheWindowSaysSoInALineAndEndsWithOne) {
  const std::string data = ::testing::TempDir() + "qrv-no-display";
  for (const std::string display : {"-u DISPLAY", "DISPLAY=:4999"}) {
    // Both values of display fit the same place in env's arguments: "-u DISPLAY" unsets the
    // variable, "DISPLAY=:4999" sets it. popen reads only standard output, so 2>&1 brings the
    // error line into the pipe.
    const std::string command = "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY " + display + " '" +
                                QRV_BINARY_DIR + "/quorvance' --data-dir '" + data + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buf[512];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) said.append(buf, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << display << ": ended by a signal: " << said;
    EXPECT_EQ(WEXITSTATUS(status), 1) << display;
    // The first newline must be the last character, so there is exactly one line. Empty output
    // would pass here, since npos equals 0 - 1 in size_t, but the prefix check below fails it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << display << ": " << said;
    EXPECT_EQ(said.rfind("quorvance: no display could be opened (", 0), 0u) << said;
  }
  std::remove(data.c_str());
}

}  // namespace
}  // namespace qrv::shell
