// The program finds its window part from its own folder, never from wherever it is started, and
// takes only an executable file for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_runner.h"

namespace {

namespace fs = std::filesystem;
using qrv::test::Outcome;

class ProgramFolder : public qrv::test::CommandTest {
 protected:
  // A shell script at `path` that leaves `marker` behind and says `text`.
  void Script(const std::string& path, const std::string& marker, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\ntouch '" << marker << "'\necho '" << text << "'\n";
    ::chmod(path.c_str(), 0755);
  }
};

// Without /proc a program cannot read its own file's name there; it must not take the current
// folder for its own and run the `quorvance-window` it finds in it.
TEST_F(ProgramFolder, WithoutProcTheCurrentFolderIsNotTheProgramsFolder) {
  const std::string hostile = dir + "/hostile", marker = dir + "/hostile-ran";
  Script(hostile + "/quorvance-window", marker, "hostile");
  const std::string command =
      "unshare -m --propagation private sh -c \"umount -l /proc 2>/dev/null || exit 77; cd '" +
      hostile + "' && exec '" + QRV_BINARY_DIR + "/quorvance' --data-dir '" + dir +
      "/data' plot --angle 30 --radius 10\" 2>&1";
  const Outcome run = qrv::test::RunShell(command);
  if (run.Status == 77 || run.Out.find("unshare:") != std::string::npos)
    GTEST_SKIP() << "cannot hide /proc here: " << run.Out;
  EXPECT_FALSE(fs::exists(marker));
  // The program's own window part drew the triangle. (The leak checker of a sanitizer build
  // fails at the end without /proc, where it also reads its options.)
#ifndef __SANITIZE_ADDRESS__
  EXPECT_EQ(run.Status, 0) << run.Out;
#endif
  EXPECT_NE(run.Out.find("8.66"), std::string::npos) << run.Out;
}

// The installed layout: bin/quorvance with the window part in lib/quorvance4/. A folder named
// quorvance-window beside the program is not the window part.
TEST_F(ProgramFolder, AFolderBesideTheProgramIsNotTheWindowPart) {
  fs::create_directories(dir + "/bin/quorvance-window");
  fs::copy_file(std::string(QRV_BINARY_DIR) + "/quorvance", dir + "/bin/quorvance");
  const std::string marker = dir + "/lib-ran";
  Script(dir + "/lib/quorvance4/quorvance-window", marker, "window part in lib");
  const Outcome run = qrv::test::RunShell("'" + dir + "/bin/quorvance' --data-dir '" + dir +
                                          "/data' plot --angle 30 --radius 10 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Out;
  EXPECT_EQ(run.Out, "window part in lib\n");
  EXPECT_TRUE(fs::exists(marker));
}

}  // namespace
