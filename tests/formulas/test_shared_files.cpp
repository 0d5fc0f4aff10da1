// The data files shared with other instances and other programs: two instances saving at
// once, a window whose file another instance changed, set-aside copies, temporaries left by a
// killed save, file modes, links, and files far longer than their count.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "calc/keys.h"
#include "formulas/constants_file.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"
#include "formulas/temp_folder.h"
#include "support/scripted_host.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedHost;
using test::TempFolder;

// Records "M1 x n =" under `name`, as Learn and Save do.
void LearnTimes(Panel& p, const std::string& name, int n) {
  p.LearnClick();
  for (int k : {key::kParam1, key::kMultiply, n, key::kEquals}) p.Calc.DispatchKey(k);
  p.CalcListText = name;
  p.LearnClick();
}

bool AnyMessageHas(const ScriptedHost& host, const std::string& part) {
  for (const auto& r : host.Conversations) {
    if (r.Message.find(part) != std::string::npos) return true;
  }
  return false;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Runs `body` in `count` child processes at once and waits for them; true when every child
// ended normally with status 0.
bool InProcesses(int count, const std::function<void(int)>& body) {
  std::vector<pid_t> children;
  for (int c = 0; c < count; ++c) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      alarm(120);
      body(c);
      _exit(0);
    }
    children.push_back(child);
  }
  bool ok = true;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

// ---- Two instances ----

// Two instances, each starting afresh and saving one formula and one constant forty times, as
// two loops of `learn` on one data folder do: every save is kept.
TEST(TwoInstances, SavingAtOnceLosesNoFormulaAndNoConstant) {
  TempFolder dir;
  {
    ScriptedHost host;
    Panel first(&host);
    first.Load(dir.Folders());  // both files exist before the race starts
  }
  constexpr int kEach = 40;
  ASSERT_TRUE(InProcesses(2, [&](int who) {
    for (int i = 0; i < kEach; ++i) {
      ScriptedHost host;
      Panel p(&host);
      p.Load(dir.Folders());
      const std::string name = "P" + std::to_string(who) + "-" + std::to_string(i);
      LearnTimes(p, name, 2);
      p.MemoryText = name;
      p.MemoryValueText = std::to_string(i);
      p.MemoryAddClick();
      if (!host.Conversations.empty()) _exit(3);
    }
  }));
  const FormulaFileRead read = ReadFormulaFile(dir.File(kFormulaFileName));
  EXPECT_FALSE(read.Damaged);
  EXPECT_EQ(read.Formulas.size(), 2u * kEach);
  auto constants = DecodeConstantsFile(dir.Read(kConstantFileName));
  ASSERT_TRUE(constants.has_value());
  EXPECT_EQ(constants->size(), 3u + 2 * kEach);
  // Each process's formulas in the order it saved them.
  for (int who = 0; who < 2; ++who) {
    int next = 0;
    for (const FormulaRecord& f : read.Formulas) {
      if (TrimRight(f.Name) == "P" + std::to_string(who) + "-" + std::to_string(next)) ++next;
    }
    EXPECT_EQ(next, kEach) << "process " << who;
  }
}

class OpenWindowTest : public ::testing::Test {
 protected:
  OpenWindowTest() : window(&host) {}
  void SetUp() override {
    Panel writer(&otherHost);
    writer.Load(dir.Folders());
    LearnTimes(writer, "Double", 2);
    LearnTimes(writer, "Triple", 3);
    LearnTimes(writer, "Quadruple", 4);
    window.Load(dir.Folders());
    ASSERT_EQ(window.Learned.size(), 3u);
  }
  // Another instance (the command line) forgets the formula at list index `index`.
  void ForgetElsewhere(int index) {
    Panel other(&otherHost);  // answers the question Yes
    other.Load(dir.Folders());
    other.CalcListIndex = index;
    other.ForgetClick();
  }
  void Choose(int index) {
    window.CalcListIndex = index;
    window.CalcListClick();
  }
  std::string Solve(const std::string& value) {
    window.Calc.Bay.SetParam(0, value);
    window.SolveClick();
    return window.Calc.LastReadoutText;
  }

  TempFolder dir;
  ScriptedHost host, otherHost;
  Panel window;
};

// The window chooses by what its list shows: after another instance deleted "Triple", the
// formula after it is still itself, and the deleted one is said to be gone rather than
// solving its neighbour.
TEST_F(OpenWindowTest, AnotherInstancesForgetDoesNotShiftTheChoice) {
  ForgetElsewhere(kBuiltinCount + 1);  // Triple
  Choose(kBuiltinCount + 2);           // Quadruple, as the window still lists it
  EXPECT_TRUE(host.Conversations.empty()) << host.Conversations.front().Message;
  EXPECT_EQ(window.CalcListText, "Quadruple");
  EXPECT_EQ(window.CalcListIndex, kBuiltinCount + 1);  // its place in the list as it is now
  EXPECT_EQ(window.CalcListItems.size(), static_cast<std::size_t>(kBuiltinCount) + 2);
  EXPECT_EQ(Solve("5"), "20");

  // Solving one that is gone says so once and solves nothing.
  ForgetElsewhere(kBuiltinCount);  // Double
  window.Calc.ClearAllClick();
  window.CalcListIndex = kBuiltinCount;
  window.SolveClick();
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_NE(host.Conversations[0].Message.find("\"Double\" is no longer"), std::string::npos)
      << host.Conversations[0].Message;
  EXPECT_EQ(window.CalcListIndex, -1);
  EXPECT_EQ(window.Calc.LastReadoutText, "0");
}

TEST_F(OpenWindowTest, ChoosingAFormulaAnotherInstanceDeletedSaysItIsGone) {
  ForgetElsewhere(kBuiltinCount + 1);  // Triple
  Choose(kBuiltinCount + 1);           // Triple, as the window still lists it
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_NE(host.Conversations[0].Message.find("\"Triple\" is no longer in the list"),
            std::string::npos)
      << host.Conversations[0].Message;
  EXPECT_EQ(window.CalcListIndex, -1);
  EXPECT_NE(window.CalcListText, "Quadruple");
  EXPECT_EQ(window.CalcListItems.back(), "Quadruple");
}

// When the chosen formula turns out to be gone, neither the field nor the bay names it any
// longer, as after a Forget here; the values typed into the bay stay.
TEST_F(OpenWindowTest, AChoiceAnotherInstanceDeletedLeavesTheFieldAndTheNames) {
  Choose(kBuiltinCount);  // Double
  ASSERT_EQ(window.CalcListText, "Double");
  window.Calc.Bay.SetParamText(0, "Width");
  ForgetElsewhere(kBuiltinCount);
  Solve("5");
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(window.CalcListIndex, -1);
  EXPECT_EQ(window.CalcListText, "");
  EXPECT_EQ(window.Calc.Bay.ParamText(0), "");
  EXPECT_EQ(window.Calc.Bay.Param(0), "5");

  // While a formula is being recorded, the name typed for it is kept.
  Choose(kBuiltinCount);  // Triple
  window.LearnClick();
  window.CalcListText = "Sextuple";
  window.Calc.Bay.SetParamText(0, "Side");
  ForgetElsewhere(kBuiltinCount);
  for (int k : {key::kParam1, key::kMultiply, 6, key::kEquals}) window.Calc.DispatchKey(k);
  window.LearnClick();
  EXPECT_EQ(window.CalcListItems.back(), "Sextuple");
  EXPECT_EQ(window.Learned.back().ParamNames[0].substr(0, 4), "Side");
}

// A save of the window keeps what the other instance did: the deleted formula does not come
// back, and a formula the other one added stays.
TEST_F(OpenWindowTest, SavesKeepWhatAnotherInstanceChanged) {
  ForgetElsewhere(kBuiltinCount + 1);  // Triple
  {
    Panel other(&otherHost);
    other.Load(dir.Folders());
    LearnTimes(other, "Quintuple", 5);
    other.MemoryText = "Elsewhere";
    other.MemoryValueText = "7";
    other.MemoryAddClick();
  }
  LearnTimes(window, "Sextuple", 6);
  EXPECT_TRUE(host.Conversations.empty()) << host.Conversations.front().Message;
  std::vector<std::string> names;
  for (const FormulaRecord& f : ReadFormulaFile(dir.File(kFormulaFileName)).Formulas)
    names.push_back(TrimRight(f.Name));
  EXPECT_EQ(names, (std::vector<std::string>{"Double", "Quadruple", "Quintuple", "Sextuple"}));
  EXPECT_EQ(window.CalcListItems.back(), "Sextuple");
  EXPECT_EQ(window.CalcListIndex, kBuiltinCount + 3);

  window.MemoryText = "Mine";
  window.MemoryValueText = "1";
  window.MemoryAddClick();
  auto constants = DecodeConstantsFile(dir.Read(kConstantFileName));
  ASSERT_TRUE(constants.has_value());
  ASSERT_EQ(constants->size(), 5u);
  EXPECT_EQ((*constants)[3].Name, "Elsewhere");
  EXPECT_EQ((*constants)[4].Name, "Mine");
}

// ---- Set-aside copies ----

TEST(SetAside, ASecondDamagedFileNeverReplacesTheFirstCopy) {
  TempFolder dir;
  const std::string first = "2\r\n1\r\n\"only one of two\"\r\n";
  const std::string second = "garbage";
  dir.Write(kConstantFileName, first);
  for (const std::string& damaged : {first, second}) {
    dir.Write(kConstantFileName, damaged);
    ScriptedHost host;
    Panel p(&host);
    p.Load(dir.Folders());
    EXPECT_TRUE(AnyMessageHas(host, "could not be read")) << damaged;
  }
  EXPECT_EQ(dir.Read(std::string(kConstantFileName) + ".bad"), first);
  EXPECT_EQ(dir.Read(std::string(kConstantFileName) + ".bad.1"), second);

  // The formula file's copies are numbered the same way.
  std::string damaged(kFormulaRecordBytes, '\0');
  damaged[0] = 5;  // five formulas and none there
  for (int round = 0; round < 2; ++round) {
    dir.Write(kFormulaFileName, damaged + std::string(1, static_cast<char>('a' + round)));
    ScriptedHost host;
    Panel p(&host);
    p.Load(dir.Folders());
    LearnTimes(p, "Saved", 2);  // the save sets the damaged file aside
  }
  EXPECT_EQ(dir.Read(std::string(kFormulaFileName) + ".bad"), damaged + "a");
  EXPECT_EQ(dir.Read(std::string(kFormulaFileName) + ".bad.1"), damaged + "b");
  std::string aside;
  ASSERT_TRUE(CopyAside(dir.File(kFormulaFileName), &aside));
  EXPECT_EQ(aside, dir.File(std::string(kFormulaFileName) + ".bad.2"));
}

// ---- Temporaries of killed saves ----

TEST(StaleTemporaries, TheNextStartRemovesTheProgramsOwnOnly) {
  TempFolder dir;
  const std::vector<std::string> stale = {std::string(kFormulaFileName) + ".tmpAb12Cd",
                                          std::string(kConstantFileName) + ".tmpZZ9x_q"};
  const std::vector<std::string> others = {"notes.txt.tmpAb12Cd", "qrvnfmla.dat.tmp",
                                           std::string(kFormulaFileName) + ".tmpTooLong1", "a.qvt"};
  for (const auto& name : stale) dir.Write(name, "half a save");
  for (const auto& name : others) dir.Write(name, "someone else's");
  // While another instance saves (holding the file's lock) its temporary is left alone: the
  // start waits for the lock before it looks.
  std::optional<FileLock> saving(std::in_place, dir.File(kFormulaFileName));
  ASSERT_TRUE(saving->Held());
  std::thread start([&] {
    ScriptedHost host;
    Panel p(&host);
    p.Load(dir.Folders());
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(dir.Exists(stale[0]));
  saving.reset();  // the save is done; the start goes on
  start.join();
  for (const auto& name : stale) EXPECT_FALSE(dir.Exists(name)) << name;
  for (const auto& name : others) EXPECT_TRUE(dir.Exists(name)) << name;
}

// ---- Modes and links ----

TEST(FileModes, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  TempFolder dir;
  const mode_t old = ::umask(077);
  {
    ScriptedHost host;
    Panel p(&host);
    p.Load(dir.Folders());
  }
  ::umask(old);
  EXPECT_EQ(ModeOf(dir.File(kConstantFileName)), 0600u);
  EXPECT_EQ(ModeOf(dir.File(kFormulaFileName)), 0600u);

  const mode_t open = ::umask(022);
  ::chmod(dir.File(kConstantFileName).c_str(), 0640);
  {
    ScriptedHost host;
    Panel p(&host);
    p.Load(dir.Folders());
    p.MemoryText = "A";
    p.MemoryValueText = "1";
    p.MemoryAddClick();
    LearnTimes(p, "Twice", 2);
  }
  EXPECT_EQ(ModeOf(dir.File(kConstantFileName)), 0640u);
  EXPECT_EQ(ModeOf(dir.File(kFormulaFileName)), 0600u);

  std::string error;
  ASSERT_TRUE(WriteFileAtomic(dir.File("new.qvt"), "x", error)) << error;
  EXPECT_EQ(ModeOf(dir.File("new.qvt")), 0644u);
  ::umask(open);
}

TEST(FileModes, ADataFileThatIsALinkStaysALinkToItsNewContents) {
  TempFolder dir;
  fs::create_directory(dir.File("kept"));
  dir.Write("kept/constants", EncodeConstantsFile(DefaultConstants()));
  fs::create_symlink("kept/constants", dir.File(kConstantFileName));
  ScriptedHost host;
  Panel p(&host);
  p.Load(dir.Folders());
  p.MemoryText = "Through the link";
  p.MemoryValueText = "3";
  p.MemoryAddClick();
  EXPECT_TRUE(host.Conversations.empty()) << host.Conversations.front().Message;
  EXPECT_TRUE(fs::is_symlink(dir.File(kConstantFileName)));
  auto constants = DecodeConstantsFile(dir.Read("kept/constants"));
  ASSERT_TRUE(constants.has_value());
  ASSERT_EQ(constants->size(), 4u);
  EXPECT_EQ(constants->back().Name, "Through the link");
  // Its temporary went beside the target, and nothing was left.
  for (const auto& e : fs::directory_iterator(dir.File("kept")))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(FileModes, AFifoIsWrittenThroughNeverReplaced) {
  TempFolder dir;
  const std::string fifo = dir.File("out.qvt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // opened before the write
  ASSERT_GE(readEnd, 0);
  std::string error;
  EXPECT_TRUE(WriteFileAtomic(fifo, "through the pipe", error)) << error;
  std::string received;
  char buffer[256];
  for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(n));
  ::close(readEnd);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// ---- Files longer than their count ----

// A formula file whose count names two records but which runs on for gigabytes (sparse, so
// it costs no disk) lists its two formulas; read in a process that may not use more than
// 256 MB, so reading the whole file could only fail.
TEST(LongFiles, AFormulaFileIsReadAsFarAsItsCountNames) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
#endif
  TempFolder dir;
  {
    ScriptedHost host;
    Panel writer(&host);
    writer.Load(dir.Folders());
    LearnTimes(writer, "Double", 2);
    LearnTimes(writer, "Triple", 3);
  }
  const std::string path = dir.File(kFormulaFileName);
  ASSERT_EQ(::truncate(path.c_str(), off_t(8) << 30), 0);  // 8 GB, nearly all of it a hole
  ASSERT_TRUE(InProcesses(1, [&](int) {
    rlimit limit{rlim_t(256) << 20, rlim_t(256) << 20};
    setrlimit(RLIMIT_AS, &limit);
    const FormulaFileRead read = ReadFormulaFile(path);
    if (read.Damaged || read.Formulas.size() != 2) _exit(4);
    ScriptedHost host;
    Panel p(&host);
    p.Load(dir.Folders());
    if (p.CalcListItems.size() != static_cast<std::size_t>(kBuiltinCount) + 2) _exit(5);
    if (!host.Conversations.empty()) _exit(6);
  }));
}

}  // namespace
}  // namespace qrv
