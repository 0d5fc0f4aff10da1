// A data file that is a FIFO or a device is refused with a message: reading or writing one could
// wait for ever while its lock keeps every other instance waiting too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli/command_runner.h"

namespace {

namespace fs = std::filesystem;
using qrv::test::Outcome;

class NonRegularDataFiles : public qrv::test::CommandTest {
 protected:
  // The program under a time limit (exit 124 when it hangs), standard error with the output.
  Outcome Bounded(const std::string& args) {
    return qrv::test::RunShell("timeout 20 '" + std::string(QRV_BINARY_DIR) +
                               "/quorvance' --data-dir '" + dir + "' " + args + " </dev/null 2>&1");
  }
};

TEST_F(NonRegularDataFiles, AreRefusedWithAMessageInsteadOfWaitedOn) {
  struct {
    const char* File;
    const char* Args;
    int Status;
  } cases[] = {
      {"qrvnfmla.dat", "formulas", 0},  // the built-in formulas are still listed
      {"qrvnfmla.dat", "solve 1 --param 1=1 --param 2=1", 0},
      {"qrvnfmla.dat", "learn Twice m1 x 2 =", 1},  // nothing could be stored
      {"qrvncnst.dat", "formulas", 0},
      {"qrvncnst.dat", "learn Twice m1 x 2 =", 0},  // the formula file takes it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.File) + ": " + c.Args);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string fifo = dir + "/" + c.File;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Outcome run = Bounded(c.Args);
    EXPECT_EQ(run.Status, c.Status) << run.Out;
    EXPECT_NE(run.Out.find(fifo + " is not a regular file"), std::string::npos) << run.Out;
    EXPECT_TRUE(fs::is_fifo(fifo));  // neither replaced nor set aside
    EXPECT_FALSE(fs::exists(fifo + ".bad"));
  }
}

// The same refusal through a link: a link is followed to what it names.
TEST_F(NonRegularDataFiles, ALinkToADeviceIsRefusedAndALinkToAFileFollowed) {
  fs::create_symlink("/dev/zero", dir + "/qrvncnst.dat");
  const Outcome zero = Bounded("formulas");
  EXPECT_EQ(zero.Status, 0);
  EXPECT_NE(zero.Out.find("qrvncnst.dat is not a regular file"), std::string::npos) << zero.Out;

  fs::remove(dir + "/qrvncnst.dat");
  const std::string real = dir + "/real.dat";
  qrv::test::RunShell("printf '1\\r\\n2.5\\r\\n\"Two and a half\"\\r\\n' > '" + real + "'");
  fs::create_symlink(real, dir + "/qrvncnst.dat");
  EXPECT_EQ(Bounded("formulas").Out.find("not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(dir + "/qrvncnst.dat"));
}

}  // namespace

namespace {

// A command waits a bounded time for an instance that holds the file, says once who it is, and
// then gives up with nothing changed.
TEST_F(NonRegularDataFiles, ACommandGivesUpOnAStoppedInstanceAndSaysItOnce) {
  ASSERT_EQ(Quorvance("formulas").Status, 0);
  const int lock = open((dir + "/qrvnfmla.dat.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const Outcome run =
      qrv::test::RunShell("QUORVANCE_LOCK_WAIT=2 timeout 20 '" + std::string(QRV_BINARY_DIR) +
                          "/quorvance' --data-dir '" + dir + "' learn Twice m1 x 2 = 2>&1");
  close(lock);
  EXPECT_EQ(run.Status, 1);
  const std::string notice = "(process " + std::to_string(getpid()) + ") is using";
  const std::size_t at = run.Out.find(notice);
  EXPECT_NE(at, std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find(notice, at + 1), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("so nothing was changed in it."), std::string::npos) << run.Out;
  EXPECT_EQ(std::filesystem::file_size(dir + "/qrvnfmla.dat"), 0u);
}

}  // namespace
