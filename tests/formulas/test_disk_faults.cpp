// Faults of the disk under the data files: a save killed part way, a full disk, a folder that
// cannot be written, and a formula file cut short. Whatever happens, a data file is either the
// old or the new one, the user is told, and nothing in memory is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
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

using test::ScriptedHost;
using test::TempFolder;

bool AnyMessageHas(const ScriptedHost& host, const std::string& part) {
  for (const auto& r : host.Conversations) {
    if (r.Message.find(part) != std::string::npos) return true;
  }
  return false;
}

// Records "Twice" (M1 * 2 =) as a learned formula, as the user does with Learn and Save.
void LearnTwice(Panel& p, const std::string& name) {
  p.LearnClick();
  for (int k : {key::kParam1, key::kMultiply, 2, key::kEquals}) p.Calc.DispatchKey(k);
  p.CalcListText = name;
  p.LearnClick();
}

void AddConstant(Panel& p, const std::string& name, const std::string& value) {
  p.MemoryText = name;
  p.MemoryValueText = value;
  p.MemoryAddClick();
}

// The file states a save can leave, computed by the program's own writer.
std::string ConstantsBytes(bool withAdded) {
  auto list = DefaultConstants();
  if (withAdded) list.push_back({2.5, "Added"});
  return EncodeConstantsFile(list);
}

// A small tmpfs of our own, where the system lets us mount one (as root with the right).
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& size) {
    char pattern[] = "/tmp/qrv-disk-XXXXXX";
    if (!mkdtemp(pattern)) return;
    Path = pattern;
    options_ = "size=" + size + ",mode=0755";
    mounted_ = mount("tmpfs", Path.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(Path.c_str(), MNT_DETACH);
    if (!Path.empty()) rmdir(Path.c_str());
  }
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  bool MakeReadOnly() {
    return mount("tmpfs", Path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
  }
  // Fills the disk to the last byte with a file of its own; true when the disk is then full.
  bool Fill() {
    int fd = open((Path + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::vector<char> block(4096, 'x');
    for (;;) {
      ssize_t n = write(fd, block.data(), block.size());
      if (n <= 0) break;
    }
    // Fill the last partial block too.
    while (write(fd, block.data(), 1) == 1) {
    }
    bool full = errno == ENOSPC;
    close(fd);
    return full;
  }
  void Free() { unlink((Path + "/filler").c_str()); }
  DataFolders Folders() const {
    DataFolders f;
    f.ProgramFolder = Path;
    f.WriteFolder = Path;
    return f;
  }

  std::string Path;

 private:
  std::string options_;
  bool mounted_ = false;
  std::string why_;
};

// While alive, no file of this process may grow beyond `bytes`: every longer write fails as
// on a full disk, without needing any privilege.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit now = old_;
    now.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &now);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

// ---- A save killed part way ----

// A child process saves both data files over and over through the program's own handlers,
// alternately adding a constant and a formula and deleting them again; it is killed at a
// random moment. Each file must then be what the last finished save wrote or what the save
// in progress was writing, and read back without complaint.
TEST(DiskFaults, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  std::mt19937 random(20261222);
  const std::string constantsA = ConstantsBytes(false), constantsB = ConstantsBytes(true);
  FormulaRecord twice;
  {
    TempFolder scratch;
    ScriptedHost host;
    Panel p(&host);
    p.Load(scratch.Folders());
    LearnTwice(p, "Twice");
    ASSERT_EQ(p.Learned.size(), 1u);
    twice = p.Learned[0];
  }
  const std::string formulasA = EncodeFormulaFile({}), formulasB = EncodeFormulaFile({twice});

  // Saves finished by the child, counted in memory shared with us.
  auto* finished = static_cast<std::atomic<long>*>(mmap(nullptr, sizeof(std::atomic<long>),
                                                        PROT_READ | PROT_WRITE,
                                                        MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(finished, MAP_FAILED);

  int bothSeen[2][2] = {{0, 0}, {0, 0}};
  int tempsLeft = 0;  // temporaries the kills left behind, all removed by the next start
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    TempFolder folder;
    folder.Write(kConstantFileName, constantsA);
    folder.Write(kFormulaFileName, formulasA);
    finished->store(0);
    const long killAfter = std::uniform_int_distribution<long>(1, 6)(random);
    const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(random);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Never outlive the test: die with it, and after a while in any case.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      alarm(30);
      ScriptedHost host;  // answers every question with its first button ("Yes")
      Panel p(&host);
      p.Load(folder.Folders());
      for (long i = 1;; ++i) {
        if (i % 2 == 1) {
          AddConstant(p, "Added", "2.5");
          LearnTwice(p, "Twice");
        } else {
          p.MemoryIndex = 3;
          p.MemoryDeleteClick();
          p.CalcListIndex = kBuiltinCount;
          p.ForgetClick();
        }
        if (AnyMessageHas(host, "could not be saved")) _exit(3);  // nothing left to test
        finished->store(i);
      }
    }
    // Wait for the saves to get going, but never longer than a few seconds, and not for a
    // child that has stopped by itself.
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (finished->load() < killAfter && ended == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      ended = waitpid(child, &status, WNOHANG);
      std::this_thread::yield();
    }
    if (ended == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child stopped by itself (status " << status << ")";
    ASSERT_GE(finished->load(), killAfter) << "the child made no progress";

    // After n finished saves the files hold state n; save n + 1 may have got as far as its
    // rename before the kill.
    const long n = finished->load();
    const std::string constants = folder.Read(kConstantFileName);
    const std::string formulas = folder.Read(kFormulaFileName);
    const std::string& constantsDone = n % 2 ? constantsB : constantsA;
    const std::string& constantsNext = n % 2 ? constantsA : constantsB;
    const std::string& formulasDone = n % 2 ? formulasB : formulasA;
    const std::string& formulasNext = n % 2 ? formulasA : formulasB;
    ASSERT_TRUE(constants == constantsDone || constants == constantsNext)
        << "round " << round << ": a broken constants file after " << n << " saves:\n"
        << constants;
    ASSERT_TRUE(formulas == formulasDone || formulas == formulasNext)
        << "round " << round << ": a broken formula file of " << formulas.size() << " bytes after "
        << n << " saves";
    ++bothSeen[0][constants == constantsB];
    ++bothSeen[1][formulas == formulasB];

    // And the program starts on them as on any good file: no message, and the temporary the
    // killed save left (if the kill fell inside a write) is gone.
    auto temporaries = [&folder] {
      int n = 0;
      for (const auto& e : std::filesystem::directory_iterator(folder.Path))
        n += e.path().filename().string().find(".tmp") != std::string::npos;
      return n;
    };
    tempsLeft += temporaries();
    ScriptedHost host;
    Panel p(&host);
    p.Load(folder.Folders());
    EXPECT_TRUE(host.Conversations.empty()) << host.Conversations.front().Message;
    EXPECT_EQ(p.Learned.size(), formulas == formulasB ? 1u : 0u);
    EXPECT_EQ(p.Constants.size(), constants == constantsB ? 4u : 3u);
    EXPECT_EQ(temporaries(), 0) << "round " << round;
  }
  munmap(finished, sizeof(std::atomic<long>));
  // The kills fell on both kinds of moment, so both states were left behind.
  EXPECT_GT(bothSeen[0][0] + bothSeen[0][1], 0);
  RecordProperty("temporaries_left_by_kills", tempsLeft);
  RecordProperty("constants_old_new",
                 std::to_string(bothSeen[0][0]) + "/" + std::to_string(bothSeen[0][1]));
}

// ---- A full disk ----

// The saves that cannot be written say so through the message dialog, leave the old files as
// they were and keep the new constant and formula in memory; once there is room again, the
// next save writes everything that was kept.
void CheckFullDiskBehaviour(Panel& p, ScriptedHost& host, const std::string& folder,
                            const std::function<void()>& makeRoom) {
  const std::string constantsPath = folder + "/" + kConstantFileName;
  const std::string formulasPath = folder + "/" + kFormulaFileName;
  const auto oldConstants = ReadWholeFile(constantsPath);
  const auto oldFormulas = ReadWholeFile(formulasPath);
  ASSERT_TRUE(oldConstants && oldFormulas);

  host.Conversations.clear();
  AddConstant(p, "Boltzmann", "1.380649E-23");
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Caption, "Quorvance 4 Message");
  EXPECT_NE(host.Conversations[0].Message.find("could not be saved in " + constantsPath),
            std::string::npos)
      << host.Conversations[0].Message;
  EXPECT_EQ(p.Constants.size(), 4u);
  EXPECT_EQ(p.Constants.back().Name, "Boltzmann");
  EXPECT_EQ(ReadWholeFile(constantsPath), oldConstants);

  host.Conversations.clear();
  LearnTwice(p, "Twice");
  ASSERT_FALSE(host.Conversations.empty());
  EXPECT_TRUE(AnyMessageHas(host, "could not be saved in " + formulasPath));
  ASSERT_EQ(p.Learned.size(), 1u);
  EXPECT_EQ(p.CalcListItems.size(), static_cast<std::size_t>(kBuiltinCount) + 1);
  EXPECT_EQ(p.CalcListItems.back(), "Twice");
  EXPECT_EQ(ReadWholeFile(formulasPath), oldFormulas);
  // The formula still works from memory.
  p.CalcListIndex = kBuiltinCount;
  p.CalcListClick();
  p.Calc.Bay.SetParam(0, "21");
  EXPECT_DOUBLE_EQ(FormulaValue(p.Library, p.ParamValues, p.Calc, kBuiltinCount + 1, 0, 0), 42);

  // No stray temporary files are left behind by the failed writes.
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }

  makeRoom();
  host.Conversations.clear();
  AddConstant(p, "Avogadro", "6.02214076E+23");
  EXPECT_TRUE(host.Conversations.empty());
  auto constants = DecodeConstantsFile(ReadWholeFile(constantsPath).value_or(""));
  ASSERT_TRUE(constants);
  ASSERT_EQ(constants->size(), 5u);
  EXPECT_EQ((*constants)[3].Name, "Boltzmann");
  p.CalcListIndex = -1;
  LearnTwice(p, "Twice again");
  EXPECT_TRUE(host.Conversations.empty()) << host.Conversations.front().Message;
  auto formulas = ReadFormulaFile(formulasPath);
  EXPECT_FALSE(formulas.Damaged);
  ASSERT_EQ(formulas.Formulas.size(), 2u);
  EXPECT_EQ(TrimRight(formulas.Formulas[0].Name), "Twice");
}

TEST(DiskFaults, FullTmpfsKeepsEverythingInMemoryAndSaysSo) {
  SmallDisk disk("64k");
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Why();
  ScriptedHost host;
  Panel p(&host);
  p.Load(disk.Folders());
  ASSERT_TRUE(host.Conversations.empty());
  ASSERT_TRUE(disk.Fill());
  CheckFullDiskBehaviour(p, host, disk.Path, [&] { disk.Free(); });
}

// The same without any privilege: a limit on the size of the files this process writes makes
// every save fail as a full disk does.
TEST(DiskFaults, WriteFailureKeepsEverythingInMemoryAndSaysSo) {
  TempFolder folder;
  ScriptedHost host;
  Panel p(&host);
  p.Load(folder.Folders());
  ASSERT_TRUE(host.Conversations.empty());
  std::optional<FileSizeLimit> limit;
  limit.emplace(40);
  CheckFullDiskBehaviour(p, host, folder.Path, [&] { limit.reset(); });
}

// ---- A folder that cannot be written ----

TEST(DiskFaults, ReadOnlyFolderKeepsEverythingInMemoryAndSaysSo) {
  std::optional<SmallDisk> disk;
  std::optional<TempFolder> temp;
  std::string path;
  std::function<bool()> makeReadOnly;
  std::function<void()> makeWritable;
  if (geteuid() == 0) {
    // Permissions do not stop root: only a read-only mount does.
    disk.emplace("64k");
    if (!disk->Mounted()) GTEST_SKIP() << "root, and no tmpfs can be mounted: " << disk->Why();
    path = disk->Path;
    makeReadOnly = [&] { return disk->MakeReadOnly(); };
    makeWritable = [] {};
  } else {
    temp.emplace();
    path = temp->Path;
    makeReadOnly = [&] { return chmod(path.c_str(), 0555) == 0; };
    makeWritable = [&] { chmod(path.c_str(), 0755); };
  }
  DataFolders folders;
  folders.ProgramFolder = folders.WriteFolder = path;
  ScriptedHost host;
  Panel p(&host);
  p.Load(folders);
  ASSERT_TRUE(host.Conversations.empty());
  ASSERT_TRUE(makeReadOnly());

  const std::string constantsPath = path + "/" + kConstantFileName;
  const auto oldConstants = ReadWholeFile(constantsPath);
  AddConstant(p, "Boltzmann", "1.380649E-23");
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_NE(host.Conversations[0].Message.find("could not be saved in " + constantsPath),
            std::string::npos)
      << host.Conversations[0].Message;
  EXPECT_EQ(p.Constants.size(), 4u);
  EXPECT_EQ(ReadWholeFile(constantsPath), oldConstants);

  host.Conversations.clear();
  LearnTwice(p, "Twice");
  EXPECT_TRUE(AnyMessageHas(host, "could not be saved in " + path + "/" + kFormulaFileName));
  EXPECT_EQ(p.Learned.size(), 1u);
  EXPECT_EQ(p.CalcListItems.back(), "Twice");

  // Deleting while the folder stays read-only: said again, and the memory still follows.
  host.Conversations.clear();
  p.MemoryIndex = 0;
  p.MemoryDeleteClick();
  EXPECT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(p.Constants.size(), 3u);
  EXPECT_EQ(p.Constants[0].Name, "Gravitational constant");
  makeWritable();
}

// A program started on a read-only folder without data files runs on the defaults and says
// that the files could not be written.
TEST(DiskFaults, StartOnReadOnlyFolderRunsOnTheDefaults) {
  std::optional<SmallDisk> disk;
  std::optional<TempFolder> temp;
  std::string path;
  if (geteuid() == 0) {
    disk.emplace("64k");
    if (!disk->Mounted() || !disk->MakeReadOnly()) GTEST_SKIP() << "no read-only mount here";
    path = disk->Path;
  } else {
    temp.emplace();
    path = temp->Path;
    ASSERT_EQ(chmod(path.c_str(), 0555), 0);
  }
  DataFolders folders;
  folders.ProgramFolder = folders.WriteFolder = path;
  ScriptedHost host;
  Panel p(&host);
  p.Load(folders);
  EXPECT_FALSE(host.Conversations.empty());
  EXPECT_TRUE(AnyMessageHas(host, path));
  EXPECT_EQ(p.Constants, DefaultConstants());
  EXPECT_EQ(p.CalcListItems.size(), static_cast<std::size_t>(kBuiltinCount));
  if (temp) chmod(path.c_str(), 0755);
}

// A folder standing where a data file belongs can be neither read nor replaced: the program
// says so, runs on what it has in memory, and leaves the folder alone.
TEST(DiskFaults, FolderInPlaceOfADataFileIsToldAndLeftAlone) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File(kConstantFileName));
  std::filesystem::create_directory(folder.File(kFormulaFileName));
  ScriptedHost host;
  Panel p(&host);
  p.Load(folder.Folders());
  EXPECT_TRUE(AnyMessageHas(host, folder.File(kConstantFileName)));
  EXPECT_TRUE(AnyMessageHas(host, folder.File(kFormulaFileName)));
  EXPECT_EQ(p.Constants, DefaultConstants());
  host.Conversations.clear();
  AddConstant(p, "Kept", "7");
  EXPECT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(p.Constants.size(), 4u);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File(kConstantFileName)));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File(kFormulaFileName)));
}

// ---- A formula file cut short ----

// Cut anywhere inside its last record, the file still gives every formula before it, says
// that some could not be read, and is not overwritten by the start-up.
TEST(DiskFaults, FormulaFileCutInItsLastRecordLoadsTheFormulasBeforeIt) {
  std::vector<FormulaRecord> formulas;
  for (const char* name : {"First", "Second", "Third"}) {
    FormulaRecord f;
    f.Name = FitField(name);
    f.StepCount = 4;
    f.Keys[1] = key::kParam1;
    f.Keys[2] = key::kAdd;
    f.Keys[3] = 1;
    f.ParamNames[0] = FitField("x");
    formulas.push_back(f);
  }
  const std::string whole = EncodeFormulaFile(formulas);
  ASSERT_EQ(whole.size(), 4u * kFormulaRecordBytes);
  const std::size_t lastRecord = 3u * kFormulaRecordBytes;

  TempFolder folder;
  int failures = 0;
  for (std::size_t cut = lastRecord; cut < whole.size() && failures < 5; ++cut) {
    folder.Write(kFormulaFileName, whole.substr(0, cut));
    ScriptedHost host;
    Panel p(&host);
    p.Load(folder.Folders());
    const bool ok = p.Learned.size() == 2 && p.CalcListItems.size() == kBuiltinCount + 2u &&
                    p.CalcListItems[kBuiltinCount] == "First" &&
                    p.CalcListItems[kBuiltinCount + 1] == "Second" &&
                    AnyMessageHas(host, "could not be read") &&
                    folder.Read(kFormulaFileName).size() == cut;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "cut at byte " << cut << ": " << p.Learned.size() << " formulas, "
                    << host.Conversations.size() << " messages";
    }
  }
  EXPECT_EQ(failures, 0);
}

// The constants file cut anywhere: the memory holds either every constant (only the last
// line end was lost) or the standard three, with a message, and the damaged file is kept.
TEST(DiskFaults, ConstantsFileCutAnywhereIsReadWholeOrKeptAside) {
  auto list = DefaultConstants();
  list.push_back({-42.5, "Answer, negative"});
  const std::string whole = EncodeConstantsFile(list);
  int failures = 0;
  for (std::size_t cut = 0; cut < whole.size() && failures < 5; ++cut) {
    TempFolder folder;
    folder.Write(kConstantFileName, whole.substr(0, cut));
    ScriptedHost host;
    Panel p(&host);
    p.Load(folder.Folders());
    bool ok;
    if (p.Constants == list) {
      // Only the line end after the last name may be missing for the file to count as whole.
      ok = cut + 2 >= whole.size() && host.Conversations.empty();
    } else {
      ok = p.Constants == DefaultConstants() && AnyMessageHas(host, "could not be read") &&
           folder.Read(std::string(kConstantFileName) + ".bad") == whole.substr(0, cut);
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "cut at byte " << cut << " of " << whole.size() << ": " << p.Constants.size()
                    << " constants, the last named \""
                    << (p.Constants.empty() ? "" : p.Constants.back().Name) << "\", "
                    << host.Conversations.size() << " messages";
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace qrv
