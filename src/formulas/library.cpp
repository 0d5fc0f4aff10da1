#include "formulas/library.h"

#include <algorithm>
#include <optional>

#include "base/numeric.h"
#include "formulas/builtins.h"
#include "formulas/data_folder.h"
#include "formulas/formula_file.h"

namespace qrv {

namespace {

// A constants file holds at most 1001 short items; no more than this is ever read of one.
constexpr std::size_t kMostConstantBytes = std::size_t(16) << 20;

std::optional<std::vector<ConstantRecord>> ReadConstantsFile(const std::string& path) {
  auto bytes = ReadFilePrefix(path, kMostConstantBytes);
  if (!bytes) return std::nullopt;
  return DecodeConstantsFile(*bytes);
}

// Where `item` stands in `list` now: at `was` when it is still there, else its first place;
// -1 when it is gone.
template <typename T>
int FindAgain(const std::vector<T>& list, const T& item, int was) {
  if (was >= 0 && was < static_cast<int>(list.size()) &&
      list[static_cast<std::size_t>(was)] == item)
    return was;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == item) return static_cast<int>(i);
  }
  return -1;
}

std::string NonRegularFileRefused(const std::string& path, const char* file, const char* then) {
  return std::string("The ") + file + " file " + path +
         " is not a regular file, so nothing is read from it or saved in it.\r\n" + then;
}

// The rule of both files: lock, drop stale temporaries, `reload`, `change`, `write`. Another
// instance may have changed the file since it was read: the change is made to what the file
// holds now, under a lock, so that neither instance loses the other's. False when the wait for
// the lock was given up and nothing changed.
bool ChangeFile(const std::string& path, const LockWaiter& waiter,
                const std::function<std::string()>& reload, const std::function<void()>& change,
                const std::function<std::string()>& write, Messages& say) {
  FileLock lock(path, waiter);
  if (lock.GaveUp()) {
    say.push_back(GaveUpWaiting(path));
    return false;
  }
  RemoveStaleTemporaries(path);
  say.push_back(reload());
  change();
  say.push_back(write());
  return true;
}

}  // namespace

std::string GaveUpWaiting(const std::string& path) {
  return "Another instance of the program is still using " + path +
         ", so nothing was changed in it.";
}

// ---- Constants ----

Messages ConstantsMemory::LoadConstants() {
  Messages messages;
  FileLock lock(ConstantFilePath, Waiter);
  // Given up: the file is read as it is (its writers replace it whole) and nothing written.
  if (lock.GaveUp()) messages.push_back(GaveUpWaiting(ConstantFilePath));
  if (!lock.GaveUp()) RemoveStaleTemporaries(ConstantFilePath);
  const bool exists = FileExists(ConstantFilePath);
  auto read = exists ? ReadConstantsFile(ConstantFilePath) : std::nullopt;
  if (read) {
    Constants = std::move(*read);
    constantStamp_ = StampOf(ConstantFilePath);
    return messages;
  }
  Constants = DefaultConstants();
  if (IsNonRegularFile(ConstantFilePath)) {
    // A FIFO would hold the lock for ever, waiting for a writer or a reader.
    messages.push_back(NonRegularFileRefused(
        ConstantFilePath, "constants",
        "The memory starts with the three standard constants and keeps its changes until the "
        "program ends."));
    constantStamp_ = StampOf(ConstantFilePath);
  } else if (!lock.GaveUp()) {
    constantFileBad_ = exists;
    std::string aside;
    const std::string written = WriteConstantsLocked(&aside);
    if (!aside.empty()) {
      messages.push_back("The constants file " + ConstantFilePath +
                         " could not be read.\r\nIt is kept as " + FileName(aside) +
                         ", and the memory starts with the three standard constants.");
    }
    messages.push_back(written);
  }
  return messages;
}

std::string ConstantsMemory::WriteConstantsLocked(std::string* aside) {
  if (constantFileBad_) {
    // The unreadable file is never lost: without its copy it is not overwritten.
    std::string copy;
    if (!CopyAside(ConstantFilePath, &copy)) {
      ConstantWriteFailed = true;
      return "The constants file " + ConstantFilePath + " could not be copied aside (as " +
             kConstantFileName +
             ".bad), so it is not overwritten.\r\nThe constants are kept until the program ends.";
    }
    if (aside) *aside = copy;
    constantFileBad_ = false;
  }
  std::string error;
  ConstantWriteFailed = !WriteFileAtomic(ConstantFilePath, EncodeConstantsFile(Constants), error,
                                         NonRegularTarget::Refuse);
  if (ConstantWriteFailed) {
    return "The constants could not be saved in " + ConstantFilePath + ": " + error +
           ".\r\nThey are kept until the program ends.";
  }
  constantStamp_ = StampOf(ConstantFilePath);
  return "";
}

std::string ConstantsMemory::ReloadConstantsIfChanged(int& chosen) {
  if (constantFileBad_ || ConstantFilePath.empty()) return "";
  const FileStamp now = StampOf(ConstantFilePath);
  if (now == constantStamp_) return "";
  constantStamp_ = now;
  if (!FileExists(ConstantFilePath)) return "";  // gone: the next save writes it again
  auto fresh = ReadConstantsFile(ConstantFilePath);
  if (!fresh) {
    constantFileBad_ = true;  // copied aside before the next save replaces it
    return "";
  }
  std::optional<ConstantRecord> was;
  if (chosen >= 0 && chosen < ConstantCount()) was = Constants[static_cast<std::size_t>(chosen)];
  Constants = std::move(*fresh);
  if (!was) {
    if (chosen >= ConstantCount()) chosen = -1;
    return "";
  }
  chosen = FindAgain(Constants, *was, chosen);
  if (chosen >= 0) return "";
  return "The constant \"" + was->Name + "\" is no longer in the memory: " + ConstantFilePath +
         " was changed by another program.";
}

void ConstantsMemory::EraseConstant(const ConstantRecord& chosen, int was) {
  const int at = FindAgain(Constants, chosen, was);
  if (at >= 0) Constants.erase(Constants.begin() + at);
}

bool ConstantsMemory::ChangeConstants(int& chosen, const std::function<void()>& change,
                                      Messages& say) {
  return ChangeFile(
      ConstantFilePath, Waiter, [&] { return ReloadConstantsIfChanged(chosen); }, change,
      [this] { return WriteConstantsLocked(); }, say);
}

// ---- Formulas ----

std::string FormulaLibrary::LoadFormulas(const FormulaTake* list) {
  std::string message;
  FileLock lock(FormulaFilePath, Waiter);
  if (!lock.GaveUp()) RemoveStaleTemporaries(FormulaFilePath);
  auto read = list ? ReadFormulaFile(FormulaFilePath, *list) : ReadFormulaFile(FormulaFilePath);
  Learned = std::move(read.Formulas);
  formulaFileTrusted_ = !read.Damaged;
  formulaFileBad_ = read.Damaged;
  if (IsNonRegularFile(FormulaFilePath)) {
    formulaFileTrusted_ = false;
    message = NonRegularFileRefused(FormulaFilePath, "formula",
                                 "The formula list keeps its changes until the program ends.");
  } else if (read.Damaged) {
    message = "Some formulas in " + FormulaFilePath +
              " could not be read.\r\nThe file is copied aside (as " + kFormulaFileName +
              ".bad, or the next free .bad.1, .bad.2, ...) when the formulas are next saved.";
  } else if (lock.GaveUp()) {
    message = GaveUpWaiting(FormulaFilePath);
  } else if (!read.Exists) {
    std::string error;
    if (!WriteFileAtomic(FormulaFilePath, std::string(), error, NonRegularTarget::Refuse)) {
      message = "The formula file " + FormulaFilePath + " could not be created: " + error + ".";
    }
  }
  formulaStamp_ = StampOf(FormulaFilePath);
  return message;
}

bool FormulaLibrary::LoadOneFormula(int u) {
  FileLock lock(FormulaFilePath);
  RemoveStaleTemporaries(FormulaFilePath);
  Learned.assign(static_cast<std::size_t>(std::max(u, 0)), FormulaRecord{});
  if (u > 0) {
    // The count in the file's first record says whether record u is there; it is read alone.
    // A file shorter than its count is damaged: a full load says so.
    int count = 0;
    auto record = ReadFormulaRecord(FormulaFilePath, u, &count);
    if (!record || count > kMaxUserFormulas ||
        StampOf(FormulaFilePath).Size < std::uint64_t(count + 1) * kFormulaRecordBytes)
      return false;
    Learned.back() = std::move(*record);
  } else if (!FileExists(FormulaFilePath)) {
    return false;  // a full load creates it and says when it cannot
  }
  formulaFileTrusted_ = true;
  formulaFileBad_ = false;
  formulaStamp_ = StampOf(FormulaFilePath);
  return true;
}

std::string FormulaLibrary::WriteFormulasLocked() {
  if (formulaFileBad_) {
    if (!CopyAside(FormulaFilePath)) {
      FormulaWriteFailed = true;
      formulaFileTrusted_ = false;
      return "The formula file " + FormulaFilePath + " could not be copied aside (as " +
             kFormulaFileName +
             ".bad), so it is not overwritten.\r\nThe formulas are kept until the program ends.";
    }
    formulaFileBad_ = false;
  }
  std::string error;
  FormulaFilePieces pieces(Learned);
  FormulaWriteFailed = !WriteFileAtomicPieces(
      FormulaFilePath, [&pieces] { return pieces.Next(); }, error, NonRegularTarget::Refuse);
  if (FormulaWriteFailed) {
    formulaFileTrusted_ = false;
    return "The formulas could not be saved in " + FormulaFilePath + ": " + error +
           ".\r\nThey are kept until the program ends.";
  }
  formulaFileTrusted_ = true;
  formulaStamp_ = StampOf(FormulaFilePath);
  return "";
}

std::string FormulaLibrary::ReloadFormulasIfChanged(int& listIndex, bool* reread) {
  if (reread) *reread = false;
  if (formulaFileBad_ || FormulaFilePath.empty()) return "";
  const FileStamp now = StampOf(FormulaFilePath);
  if (now == formulaStamp_) return "";
  formulaStamp_ = now;
  FormulaFileRead read = ReadFormulaFile(FormulaFilePath);
  if (!read.Exists || read.Damaged) {
    // Its record numbers no longer say which formula is which: the copies in memory are used.
    formulaFileTrusted_ = false;
    if (read.Damaged) formulaFileBad_ = true;
    return "";
  }
  std::optional<FormulaRecord> chosen;
  const int u = listIndex - kBuiltinCount;
  if (u >= 0 && u < static_cast<int>(Learned.size())) chosen = Learned[static_cast<std::size_t>(u)];
  Learned = std::move(read.Formulas);
  if (reread) *reread = true;
  formulaFileTrusted_ = true;
  if (!chosen) {
    if (listIndex >= kBuiltinCount + static_cast<int>(Learned.size())) listIndex = -1;
    return "";
  }
  const int again = FindAgain(Learned, *chosen, u);
  listIndex = again < 0 ? -1 : kBuiltinCount + again;
  if (again >= 0) return "";
  return "The formula \"" + chosen->Name + "\" is no longer in the list: " + FormulaFilePath +
         " was changed by another program.";
}

bool FormulaLibrary::ChangeFormulas(int& listIndex,
                                    const std::function<void(bool reread)>& change,
                                    Messages& say) {
  bool reread = false;
  return ChangeFile(
      FormulaFilePath, Waiter, [&] { return ReloadFormulasIfChanged(listIndex, &reread); },
      [&] { change(reread); }, [this] { return WriteFormulasLocked(); }, say);
}

int FormulaLibrary::EraseLearned(const FormulaRecord& chosen, int was) {
  const int at = FindAgain(Learned, chosen, was);
  if (at >= 0) Learned.erase(Learned.begin() + at);
  return at;
}

bool FormulaLibrary::ChangeLearned(
    int& listIndex, const std::function<bool(std::vector<FormulaRecord>&)>& change,
    Messages& say, bool* relisted) {
  bool changed = false, reread = false;
  const bool done = ChangeFile(
      FormulaFilePath, Waiter, [&] { return ReloadFormulasIfChanged(listIndex, &reread); },
      [&] { changed = change(Learned); },
      [&] { return changed ? WriteFormulasLocked() : std::string(); }, say);
  if (relisted) *relisted = reread || changed;
  return done && changed && !FormulaWriteFailed;
}

const FormulaRecord& FormulaLibrary::FetchLearned(int u) {
  FormulaRecord& copy = Learned[static_cast<std::size_t>(u - 1)];
  // Record u is the one chosen only while the file is as this program last saw it; after
  // another program changed it, the copy in memory is what the user chose.
  if (formulaFileTrusted_ && StampOf(FormulaFilePath) == formulaStamp_) {
    ++FormulaFileReads;
    if (auto record = ReadFormulaRecord(FormulaFilePath, u)) copy = std::move(*record);
  }
  return copy;
}

void FormulaLibrary::ListLearned(std::vector<std::string>& items) const {
  items.resize(static_cast<std::size_t>(kBuiltinCount));
  for (const auto& f : Learned) items.push_back(f.Name);
}

void LoadDataFiles(const DataFolders& folders, ConstantsMemory& constants,
                   FormulaLibrary& library, const std::function<void(const Messages&)>& tell,
                   const FormulaLibrary::FormulaTake* list) {
  constants.ConstantFilePath = folders.ConstantFilePath();
  library.FormulaFilePath = folders.FormulaFilePath();
  tell(constants.LoadConstants());
  tell({library.LoadFormulas(list)});
}

int FindListed(const std::vector<std::string>& items, const std::string& numberOrText) {
  const int count = static_cast<int>(items.size());
  // A number names the entry by its place, as `formulas` lists it; any other text by name.
  if (!numberOrText.empty() && numberOrText.find_first_not_of("0123456789") == std::string::npos) {
    if (auto n = ParseWhole(numberOrText, 1, count)) return static_cast<int>(*n) - 1;
  }
  for (int i = 0; i < count; ++i) {
    if (items[static_cast<std::size_t>(i)] == numberOrText) return i;
  }
  return -1;
}

int FindFormula(const FormulaLibrary& library, const std::string& numberOrText) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(kBuiltinCount) + library.Learned.size());
  for (int n = 1; n <= kBuiltinCount; ++n) items.push_back(BuiltinListText(n));
  library.ListLearned(items);
  return FindListed(items, numberOrText);
}

}  // namespace qrv
