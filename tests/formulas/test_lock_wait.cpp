// Another instance that holds a data file's lock for long (stopped with Ctrl-Z) is said once, by
// its process id, and given up on after a bounded time with nothing changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "base/atomic_file.h"
#include "calc/keys.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"
#include "formulas/temp_folder.h"
#include "support/scripted_host.h"

namespace qrv {
namespace {

using test::ScriptedHost;
using test::TempFolder;

// A child process that takes the lock of `path` and then stops itself, as Ctrl-Z stops a
// command; killed with the object.
class StoppedHolder {
 public:
  explicit StoppedHolder(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
      flock(fd, LOCK_EX);
      (void)!write(ready[1], "x", 1);
      raise(SIGSTOP);
      _exit(0);
    }
    char x;
    (void)!read(ready[0], &x, 1);
    close(ready[0]);
    close(ready[1]);
  }
  ~StoppedHolder() { Release(); }
  void Release() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

class LockWait : public ::testing::Test {
 protected:
  LockWait() : panel(&host) {
    LockNoticeSeconds = 0.05;
    LockGiveUpSeconds = 0.5;
  }
  ~LockWait() override {
    LockNoticeSeconds = 1;
    LockGiveUpSeconds = 30;
  }
  void Record(const std::string& name) {
    if (!panel.LearnMode) panel.LearnClick();
    for (int k : {key::kParam1, key::kMultiply, 2, key::kEquals}) panel.Calc.DispatchKey(k);
    panel.CalcListText = name;
    panel.LearnClick();
  }
  int Said(const std::string& part) const {
    int n = 0;
    for (const auto& c : host.Conversations) n += c.Message.find(part) != std::string::npos;
    return n;
  }

  TempFolder dir;
  ScriptedHost host;
  Panel panel;
};

TEST_F(LockWait, AStoppedHolderIsNamedOnceAndTheSaveGivenUpKeepingTheRecording) {
  panel.Load(dir.Folders());
  const std::string path = dir.File(kFormulaFileName);
  StoppedHolder holder(path);
  Record("Doubled");
  EXPECT_EQ(Said("Another instance of the program (process " + std::to_string(holder.Pid()) +
                 ") is using " + path + ". Waiting"),
            1);
  EXPECT_EQ(Said("still using " + path + ", so nothing was changed"), 1);
  EXPECT_FALSE(panel.FormulaChanged);
  EXPECT_TRUE(panel.LearnMode);  // Save can be pressed again
  EXPECT_EQ(dir.Read(kFormulaFileName), "");

  holder.Release();
  host.Conversations.clear();
  panel.CalcListText = "Doubled";
  panel.LearnClick();
  EXPECT_TRUE(host.Conversations.empty());
  EXPECT_TRUE(panel.FormulaChanged);
  ASSERT_EQ(ReadFormulaFile(path).Formulas.size(), 1u);
  EXPECT_EQ(ReadFormulaFile(path).Formulas[0].Name, "Doubled");
}

TEST_F(LockWait, AtStartUpTheFilesAreReadButNotWritten) {
  const std::string constants = dir.File(kConstantFileName);
  StoppedHolder holder(constants);
  panel.Load(dir.Folders());
  EXPECT_EQ(Said("still using " + constants), 1);
  EXPECT_FALSE(dir.Exists(kConstantFileName));  // the defaults are not written
  EXPECT_EQ(panel.ConstantCount(), 3);
}

// A holder that lets go while the notice is shown: the wait ends and the save goes through.
TEST_F(LockWait, AHolderThatLetsGoEndsTheWait) {
  panel.Load(dir.Folders());
  const std::string path = dir.File(kFormulaFileName);
  LockGiveUpSeconds = 10;
  StoppedHolder holder(path);
  const pid_t releaser = fork();
  if (releaser == 0) {
    usleep(300000);
    kill(holder.Pid(), SIGKILL);
    _exit(0);
  }
  Record("Doubled");
  waitpid(releaser, nullptr, 0);
  EXPECT_EQ(Said("is using " + path), 1);
  EXPECT_EQ(Said("nothing was changed"), 0);
  EXPECT_TRUE(panel.FormulaChanged);
}

}  // namespace
}  // namespace qrv
