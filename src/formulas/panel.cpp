#include "formulas/panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "calc/keys.h"
#include "formulas/constants_file.h"
#include "formulas/formula_file.h"

namespace qrv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const ButtonLook kLearnIdle{"Learn", Rgb(0, 0, 0), Rgb(0, 128, 0)};
const ButtonLook kLearnRecording{"Save", Rgb(128, 0, 0), Rgb(255, 0, 0)};
const ButtonLook kForgetIdle{"Forget", Rgb(0, 0, 255), Rgb(0, 0, 128)};
const ButtonLook kForgetRecording{"Abort", Rgb(0, 0, 0), Rgb(128, 128, 128)};

const char* const kInternalFormula =
    "This particular formula is internal to the program\r\nand cannot be deleted.";
const char* const kConfirmDelete = "Are you sure you wish to delete this formula?";

}  // namespace

Panel::Panel(Host* h) : host(h) {
  Calc.SetHooks(this);
  SetLooks();
}

ConvAnswer Panel::Say(const std::string& message, std::vector<std::string> buttons) {
  if (!host) {
    // Without a dialog no question can be answered yes: the last answer is the careful one.
    ConvAnswer none;
    none.Choice = static_cast<int>(buttons.size()) - 1;
    return none;
  }
  return qrv::Say(*host, message, std::move(buttons));
}

void Panel::FocusEquals() {
  if (host) host->FocusEquals();
}

void Panel::SetLooks() {
  LearnLook = LearnMode ? kLearnRecording : kLearnIdle;
  ForgetLook = LearnMode ? kForgetRecording : kForgetIdle;
}

// ---- Start-up ----

void Panel::Start() {
  CalcListItems.clear();
  for (int n = 1; n <= kBuiltinCount; ++n) CalcListItems.push_back(BuiltinListText(n));
  BuiltinCount = kBuiltinCount;
  FormulaCount = kBuiltinCount;
  Calc.Start();
  MemSlotCaption = "M" + std::to_string(Calc.SlotNumber);
}

void Panel::LoadFiles(const DataFolders& folders) {
  LoadAll(folders, nullptr);
}

bool Panel::LoadOne(const DataFolders& folders, int u) {
  Start();
  Folders = folders;
  ConstantFilePath = folders.ConstantFilePath();
  FormulaFilePath = folders.FormulaFilePath();
  if (!LoadOneFormula(u)) return false;
  if (!folders.Notice.empty()) Say(folders.Notice);
  LoadConstants();
  Calc.ShowEntry();
  return true;
}

void Panel::ListFormulas(Host* host, const DataFolders& folders, const ListEntry& entry) {
  Panel panel(host);
  panel.Start();
  for (int i = 0; i < panel.BuiltinCount; ++i) {
    entry(panel.CalcListItems[static_cast<std::size_t>(i)], BuiltinParamNames(i));
  }
  const FormulaTake take = [&entry](const FormulaRecord& f) { entry(f.Name, f.ParamNames); };
  panel.LoadAll(folders, &take);
}

void Panel::LoadAll(const DataFolders& folders, const FormulaTake* list) {
  Folders = folders;
  ConstantFilePath = folders.ConstantFilePath();
  FormulaFilePath = folders.FormulaFilePath();
  if (!folders.Notice.empty()) Say(folders.Notice);
  LoadConstants();
  LoadFormulas(list);
  Calc.ShowEntry();
}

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

}  // namespace

namespace {

std::string SpecialFileRefused(const std::string& path, const char* file, const char* then) {
  return std::string("The ") + file + " file " + path +
         " is not a regular file, so nothing is read from it or saved in it.\r\n" + then;
}

}  // namespace

void Panel::SayAll(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) {
    if (!m.empty()) Say(m);
  }
}

void Panel::LoadConstants() {
  std::vector<std::string> messages;
  {
    FileLock lock(ConstantFilePath, Waiter());
    // Given up: the file is read as it is (its writers replace it whole) and nothing written.
    if (lock.GaveUp()) messages.push_back(GaveUpWaiting(ConstantFilePath));
    if (!lock.GaveUp()) RemoveStaleTemporaries(ConstantFilePath);
    const bool exists = FileExists(ConstantFilePath);
    auto read = exists ? ReadConstantsFile(ConstantFilePath) : std::nullopt;
    if (read) {
      Constants = std::move(*read);
      constantStamp_ = StampOf(ConstantFilePath);
    } else if (Constants = DefaultConstants(); IsSpecialFile(ConstantFilePath)) {
      // A FIFO would hold the lock for ever, waiting for a writer or a reader.
      messages.push_back(SpecialFileRefused(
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
  }
  SayAll(messages);
}

void Panel::LoadFormulas(const FormulaTake* list) {
  std::string message;
  {
    FileLock lock(FormulaFilePath, Waiter());
    if (!lock.GaveUp()) RemoveStaleTemporaries(FormulaFilePath);
    auto read = list ? ReadFormulaFile(FormulaFilePath, *list) : ReadFormulaFile(FormulaFilePath);
    Learned = std::move(read.Formulas);
    ListLearned();
    formulaFileTrusted_ = !read.Damaged;
    formulaFileBad_ = read.Damaged;
    if (IsSpecialFile(FormulaFilePath)) {
      formulaFileTrusted_ = false;
      message = SpecialFileRefused(FormulaFilePath, "formula",
                                   "The formula list keeps its changes until the program ends.");
    } else if (read.Damaged) {
      message = "Some formulas in " + FormulaFilePath +
                " could not be read.\r\nThe file is copied aside (as " + kFormulaFileName +
                ".bad, or the next free .bad.1, .bad.2, ...) when the formulas are next saved.";
    } else if (lock.GaveUp()) {
      message = GaveUpWaiting(FormulaFilePath);
    } else if (!read.Exists) {
      std::string error;
      if (!WriteFileAtomic(FormulaFilePath, std::string(), error, SpecialTarget::Refuse)) {
        message = "The formula file " + FormulaFilePath + " could not be created: " + error + ".";
      }
    }
    formulaStamp_ = StampOf(FormulaFilePath);
  }
  SayAll({message});
}

bool Panel::LoadOneFormula(int u) {
  FileLock lock(FormulaFilePath);
  RemoveStaleTemporaries(FormulaFilePath);
  Learned.assign(static_cast<std::size_t>(std::max(u, 0)), FormulaRecord{});
  if (u > 0) {
    // The count in the file's first record says whether record u is there; it is read alone.
    // A file shorter than its count is damaged: Load says so.
    int count = 0;
    auto record = ReadFormulaRecord(FormulaFilePath, u, &count);
    if (!record || count > kMaxUserFormulas ||
        StampOf(FormulaFilePath).Size < std::uint64_t(count + 1) * kFormulaRecordBytes)
      return false;
    Learned.back() = std::move(*record);
  } else if (!FileExists(FormulaFilePath)) {
    return false;  // Load creates it and says when it cannot
  }
  ListLearned();
  formulaFileTrusted_ = true;
  formulaFileBad_ = false;
  formulaStamp_ = StampOf(FormulaFilePath);
  return true;
}

std::string Panel::WriteConstantsLocked(std::string* aside) {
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
                                         SpecialTarget::Refuse);
  if (ConstantWriteFailed) {
    return "The constants could not be saved in " + ConstantFilePath + ": " + error +
           ".\r\nThey are kept until the program ends.";
  }
  constantStamp_ = StampOf(ConstantFilePath);
  return "";
}

std::string Panel::WriteFormulasLocked() {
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
  FormulaWriteFailed = !WriteFileAtomic(FormulaFilePath, EncodeFormulaFile(Learned), error,
                                        SpecialTarget::Refuse);
  if (FormulaWriteFailed) {
    formulaFileTrusted_ = false;
    return "The formulas could not be saved in " + FormulaFilePath + ": " + error +
           ".\r\nThey are kept until the program ends.";
  }
  formulaFileTrusted_ = true;
  formulaStamp_ = StampOf(FormulaFilePath);
  return "";
}

bool Panel::ChangeFile(const std::string& path, const std::function<std::string()>& reload,
                       const std::function<void()>& change,
                       const std::function<std::string()>& write) {
  std::vector<std::string> messages;
  bool changed = false;
  {
    // Another instance may have changed the file since it was read: the change is made to
    // what the file holds now, under a lock, so that neither instance loses the other's.
    FileLock lock(path, Waiter());
    if (lock.GaveUp()) {
      messages.push_back(GaveUpWaiting(path));
    } else {
      RemoveStaleTemporaries(path);
      messages.push_back(reload());
      change();
      messages.push_back(write());
      changed = true;
    }
  }
  SayAll(messages);
  return changed;
}

bool Panel::ChangeConstants(const std::function<void()>& change) {
  return ChangeFile(
      ConstantFilePath, [this] { return ReloadConstantsIfChanged(); }, change,
      [this] { return WriteConstantsLocked(); });
}

bool Panel::ChangeFormulas(const std::function<void()>& change) {
  return ChangeFile(
      FormulaFilePath, [this] { return ReloadFormulasIfChanged(); }, change,
      [this] { return WriteFormulasLocked(); });
}

LockWaiter Panel::Waiter() {
  return [this](const std::string& notice, const std::function<bool()>& taken) {
    const double rest = std::max(0.0, LockGiveUpSeconds - LockNoticeSeconds);
    return host ? host->WaitFor(notice, taken, rest) : PollUntil(taken, rest);
  };
}

std::string Panel::GaveUpWaiting(const std::string& path) {
  return "Another instance of the program is still using " + path +
         ", so nothing was changed in it.";
}

bool Panel::ChangeLearned(const std::function<bool(std::vector<FormulaRecord>&)>& change) {
  bool changed = false;
  const bool done = ChangeFile(
      FormulaFilePath, [this] { return ReloadFormulasIfChanged(); },
      [&] {
        changed = change(Learned);
        if (changed) ListLearned();
      },
      [&] { return changed ? WriteFormulasLocked() : std::string(); });
  return done && changed && !FormulaWriteFailed;
}

void Panel::ListLearned() {
  CalcListItems.resize(static_cast<std::size_t>(BuiltinCount));
  for (const auto& f : Learned) CalcListItems.push_back(f.Name);
  UserFormulaCount = static_cast<int>(Learned.size());
  FormulaCount = BuiltinCount + UserFormulaCount + (LearnMode ? 1 : 0);
}

std::string Panel::ReloadConstantsIfChanged() {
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
  std::optional<ConstantRecord> chosen;
  if (MemoryIndex >= 0 && MemoryIndex < ConstantCount())
    chosen = Constants[static_cast<std::size_t>(MemoryIndex)];
  Constants = std::move(*fresh);
  if (!chosen) {
    if (MemoryIndex >= ConstantCount()) MemoryIndex = -1;
    return "";
  }
  MemoryIndex = FindAgain(Constants, *chosen, MemoryIndex);
  if (MemoryIndex >= 0) return "";
  return "The constant \"" + chosen->Name + "\" is no longer in the memory: " + ConstantFilePath +
         " was changed by another program.";
}

std::string Panel::ReloadFormulasIfChanged() {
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
  const int u = CalcListIndex - BuiltinCount;
  if (u >= 0 && u < static_cast<int>(Learned.size())) chosen = Learned[static_cast<std::size_t>(u)];
  Learned = std::move(read.Formulas);
  ListLearned();
  formulaFileTrusted_ = true;
  if (!chosen) {
    if (CalcListIndex >= static_cast<int>(CalcListItems.size())) CalcListIndex = -1;
    return "";
  }
  const int again = FindAgain(Learned, *chosen, u);
  CalcListIndex = again < 0 ? -1 : BuiltinCount + again;
  if (again >= 0) return "";
  return "The formula \"" + chosen->Name + "\" is no longer in the list: " + FormulaFilePath +
         " was changed by another program.";
}

void Panel::ListsCurrent() {
  ConstantsCurrent();
  FormulasCurrent();
}

bool Panel::ConstantsCurrent() {
  const std::string message = ReloadConstantsIfChanged();
  if (message.empty()) return true;
  Say(message);
  return false;
}

bool Panel::FormulasCurrent() {
  const std::string message = ReloadFormulasIfChanged();
  if (message.empty()) return true;
  if (!LearnMode) {
    // The chosen formula is gone: as after a Forget here, nothing names it any longer.
    CalcListText.clear();
    Calc.Bay.ClearNames();
  }
  Say(message);
  return false;
}

// ---- Constants memory ----

void Panel::MemoryClick() {
  if (ConstantsCurrent() && MemoryIndex >= 0 && MemoryIndex < ConstantCount()) {
    MemoryValueText = DecimalText(Constants[static_cast<std::size_t>(MemoryIndex)].Value);
  }
  FocusEquals();
}

void Panel::MemoryAddClick() {
  if (ConstantCount() >= kMaxConstants) {
    Say("The memory holds at most " + std::to_string(kMaxConstants) + " constants.");
  } else if (const double value = ReadNumber(MemoryValueText); !IsFinite(value)) {
    // The file could not hold it: the next start would refuse the whole file.
    Say("The value " + MemoryValueText + " is beyond the range of numbers.");
  } else {
    bool full = false;
    ChangeConstants([&] {
      // Another instance may have filled the memory meanwhile.
      full = ConstantCount() >= kMaxConstants;
      if (!full) Constants.push_back({value, MemoryText});
    });
    if (full) Say("The memory holds at most " + std::to_string(kMaxConstants) + " constants.");
  }
  FocusEquals();
}

void Panel::MemoryDeleteClick() {
  // The index is read after the check, which may find the constant at another place.
  if (ConstantsCurrent() && MemoryIndex >= 0 && MemoryIndex < ConstantCount()) {
    const int i = MemoryIndex;
    const ConstantRecord chosen = Constants[static_cast<std::size_t>(i)];
    const bool changed = ChangeConstants([&] {
      const int at = FindAgain(Constants, chosen, i);
      if (at >= 0) Constants.erase(Constants.begin() + at);
    });
    if (changed) {
      MemoryIndex = -1;
      MemoryText.clear();  // the deleted constant's name is no longer in the memory
    }
  }
  FocusEquals();
}

// A recalled constant is recorded as the keys that type it, so that its replay gives the
// same number: the mantissa's digits and point, the change of sign for a negative number,
// then the Exp key, the exponent's digits and a change of sign for a negative exponent.
void Panel::RecordRecalled(const std::string& text) {
  std::size_t e = text.find_first_of("Ee");
  std::string mantissa = text.substr(0, e);
  bool negative = !mantissa.empty() && mantissa[0] == '-';
  for (char c : mantissa) {
    if (c == '.') RecordKey(key::kPoint);
    if (c >= '0' && c <= '9') RecordKey(c - '0');
  }
  if (negative) RecordKey(key::kChangeSign);
  if (e == std::string::npos) return;
  RecordKey(key::kExp);
  bool negativeExponent = false;
  for (char c : text.substr(e + 1)) {
    if (c == '-') negativeExponent = true;
    if (c >= '0' && c <= '9') RecordKey(c - '0');
  }
  if (negativeExponent) RecordKey(key::kChangeSign);
}

void Panel::MemoryRecallClick() {
  const bool current = ConstantsCurrent();
  int i = MemoryIndex;
  if (!current || i < 0 || i >= ConstantCount()) {
    FocusEquals();
    return;
  }
  const std::string text = GeneralFormat(Constants[static_cast<std::size_t>(i)].Value, false);
  if (LearnMode) RecordRecalled(text);
  Calc.RecallText(text);
  FocusEquals();
  Calc.ShowEntry();
}

void Panel::MemSlotClick() {
  if (ConstantsCurrent() && MemoryIndex >= 0 && MemoryIndex < ConstantCount()) {
    const int slot = Calc.SlotNumber - 1;
    Calc.Bay.SetParam(slot, MemoryValueText);
    Calc.Bay.SetParamText(slot, MemoryText);
    Calc.StartNewNumber();
  }
  FocusEquals();
}

void Panel::Spin1Up() {
  Calc.StepSlot(+1);
  MemSlotCaption = "M" + std::to_string(Calc.SlotNumber);
  FocusEquals();
}

void Panel::Spin1Down() {
  Calc.StepSlot(-1);
  MemSlotCaption = "M" + std::to_string(Calc.SlotNumber);
  FocusEquals();
}

void Panel::StoreBankClick(int i) {
  if (i >= 0 && i < kBaySize) {
    Calc.Bay.StoreIfEmpty(i, Calc.EntryText);
    Calc.StartNewNumber();
  }
  FocusEquals();
}

void Panel::EditCutClick() {
  if (host) host->SetClipboardText(Calc.EntryText);
  CutText = Calc.EntryText;
  FocusEquals();
}

void Panel::EditPasteClick() {
  const std::string text = host ? host->ClipboardText() : std::string();
  // The display's own text, which Cut copied, is written with a point in every locale.
  Calc.PasteText(text, !text.empty() && text == CutText ? kCConventions : Calc.PasteConventions);
  FocusEquals();
}

// ---- Formula list ----

std::array<std::string, kBaySize> Panel::ParamNamesOf(int index) const {
  if (index >= 0 && index < BuiltinCount) return BuiltinParamNames(index);
  int u = index - BuiltinCount + 1;
  if (u >= 1 && u <= static_cast<int>(Learned.size())) {
    return Learned[static_cast<std::size_t>(u - 1)].ParamNames;
  }
  return {};
}

const FormulaRecord& Panel::FetchLearned(int u) {
  FormulaRecord& copy = Learned[static_cast<std::size_t>(u - 1)];
  // Record u is the one chosen only while the file is as this program last saw it; after
  // another program changed it, the copy in memory is what the user chose.
  if (formulaFileTrusted_ && StampOf(FormulaFilePath) == formulaStamp_) {
    ++FormulaFileReads;
    if (auto record = ReadFormulaRecord(FormulaFilePath, u)) copy = std::move(*record);
  }
  return copy;
}

void Panel::CalcListClick() {
  if (!FormulasCurrent()) {
    FocusEquals();
    return;
  }
  int index = CalcListIndex;
  if (index < 0 || index >= static_cast<int>(CalcListItems.size())) return;
  CalcListText = CalcListItems[static_cast<std::size_t>(index)];
  if (index < BuiltinCount) {
    const auto& names = BuiltinParamNames(index);
    Calc.Bay.ClearValues();
    for (int i = 0; i < kBaySize; ++i) {
      Calc.Bay.SetParamText(i, names[static_cast<std::size_t>(i)] + "   ");
    }
  } else {
    int u = index - BuiltinCount + 1;
    if (u > static_cast<int>(Learned.size())) return;
    const FormulaRecord& f = FetchLearned(u);
    Calc.NotationClick(f.NotationIndex);
    std::string tape;
    for (int k = 1; k < f.StepCount; ++k) {
      tape += ' ';
      tape += KeyTag(f.Keys[static_cast<std::size_t>(k)]);
    }
    Calc.SetTape(std::move(tape));
    for (int i = 0; i < kBaySize; ++i) {
      const auto at = static_cast<std::size_t>(i);
      Calc.Bay.SetParamText(i, FitField(f.ParamNames[at]));  // the name box shows the field
      Calc.Bay.SetParam(i, DecimalText(f.FromValues[at]));
      Calc.Bay.SetParamTo(i, DecimalText(f.ToValues[at]));
      Calc.Bay.ShowAxisMark(i, f.AxisMarks[at]);
    }
  }
  FocusEquals();
}

void Panel::AxisSelectMouseDown(int i, int button) {
  if (i < 0 || i >= kBaySize) return;
  Calc.Bay.FillRangeEndIfEmpty(i, Calc.EntryText);
  Calc.StartNewNumber();
  if (button == kLeftButton) {
    Calc.Bay.MarkXAxis(i);
  } else if (button == kRightButton) {
    Calc.Bay.MarkYAxis(i);
  }
  FocusEquals();
}

void Panel::SolveClick() {
  if (!FormulasCurrent()) {
    FocusEquals();
    return;
  }
  int index = CalcListIndex;
  if (index < 0 || index >= static_cast<int>(CalcListItems.size())) {
    // Nothing selected: the display stays as it is.
    FocusEquals();
    return;
  }
  Calc.BeginSolve();
  bool failed = false;
  {
    int n = index + 1;
    if (n <= BuiltinCount) {
      for (int i = 0; i < kBaySize; ++i) {
        ParamValues[static_cast<std::size_t>(i)] = ReadNumber(Calc.Bay.Param(i));
      }
      double v = FormulaValue(n, 0, 0);
      if (std::isfinite(v)) {
        Calc.ShowSolution(SingleText(v));
      } else {
        failed = true;
      }
    } else {
      LearnedValue(n, 0, 0);  // the replay leaves its result in the entry
      failed = Calc.ErrorShown;
    }
  }
  Calc.EndSolve(failed);
  FocusEquals();
}

std::string Panel::LearnedValue(int n, double x, double y) {
  int u = n - BuiltinCount;
  if (u < 1 || u > static_cast<int>(Learned.size())) return Calc.EntryText;
  const FormulaRecord* f = &Learned[static_cast<std::size_t>(u - 1)];
  if (!Calc.ReplayPrepared || Calc.SolveActive) {
    f = &FetchLearned(u);
    Calc.NotationClick(f->NotationIndex);
    Calc.MarkReplayPrepared();
  }
  Calc.SetRangePoint(x, y);
  Calc.ResetCalculator();
  for (int k = 1; k < f->StepCount; ++k) Calc.DispatchKey(f->Keys[static_cast<std::size_t>(k)]);
  return Calc.EntryText;
}

double Panel::FormulaValue(int n, double x, double y) {
  if (n <= BuiltinCount) return BuiltinValue(n, ParamValues);
  std::string text = LearnedValue(n, x, y);
  bool failed = Calc.ErrorShown;
  double v = ReadNumber(text);
  Calc.ResetCalculator();
  Calc.RefreshEntry();
  if (failed) return kNaN;
  double single = ToSingle(v);
  return std::isfinite(single) ? single : kNaN;
}

// ---- Learn mode ----

void Panel::RecordKey(int key) {
  if (!LearnMode) return;
  if (LearnCount > kMaxRecordedKeys) {
    if (!keyLimitSaid_) {
      keyLimitSaid_ = true;
      Say("A formula holds at most " + std::to_string(kMaxRecordedKeys) +
          " keys.\r\nThe keys after the " + std::to_string(kMaxRecordedKeys) +
          "th are not recorded.");
    }
    return;
  }
  if (static_cast<int>(LearnBuffer.size()) <= LearnCount) {
    LearnBuffer.resize(static_cast<std::size_t>(LearnCount) + 1, 0);
  }
  LearnBuffer[static_cast<std::size_t>(LearnCount)] = key;
  ++LearnCount;
}

void Panel::LearnClick() {
  if (!LearnMode) {
    if (UserFormulaCount >= kMaxUserFormulas) {
      Say("The formula list holds at most " + std::to_string(kMaxUserFormulas) +
          " learned formulas.");
      FocusEquals();
      return;
    }
    LearnMode = true;
    ++FormulaCount;
    LearnCount = 1;
    LearnBuffer.assign(1, 0);
    keyLimitSaid_ = false;
    SetLooks();
    FocusEquals();
    return;
  }
  // Save.
  LearnMode = false;
  SetLooks();
  FormulaRecord f;
  f.Name = FieldText(CalcListText);
  f.StepCount = static_cast<std::int16_t>(LearnCount);
  f.NotationIndex = static_cast<std::int16_t>(Calc.AlgMode == 0 ? 0 : 1);
  // A bay value beyond the range of numbers is stored as 0: the file could not hold it, and a
  // record with it would be refused at the next start.
  auto storable = [](const std::string& text) {
    const double v = ReadNumber(text);
    return IsFinite(v) ? v : 0.0;
  };
  for (int i = 0; i < kBaySize; ++i) {
    const auto at = static_cast<std::size_t>(i);
    f.FromValues[at] = storable(Calc.Bay.Param(i));
    f.ParamNames[at] = FieldText(Calc.Bay.ParamText(i));
    f.AxisMarks[at] = static_cast<std::int16_t>(AxisMarkOf(Calc.Bay.AxisCaption(i)));
    f.ToValues[at] = storable(Calc.Bay.ParamTo(i));
  }
  for (int i = 1; i < LearnCount && i < kKeySlots; ++i) {
    f.Keys[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(LearnBuffer[static_cast<std::size_t>(i)]);
  }
  bool full = false;
  FormulaChanged = false;
  const bool locked = ChangeFormulas([&] {
    // Another instance may have filled the list meanwhile.
    full = static_cast<int>(Learned.size()) >= kMaxUserFormulas;
    if (full) return;
    CalcListItems.push_back(CalcListText);
    Learned.push_back(f);
    UserFormulaCount = static_cast<int>(Learned.size());
  });
  FormulaCount = BuiltinCount + UserFormulaCount;
  if (!locked) {
    // Nothing was saved: the recording goes on, so that Save can be pressed again.
    LearnMode = true;
    ++FormulaCount;
    SetLooks();
    FocusEquals();
    return;
  }
  if (full) {
    Say("The formula list holds at most " + std::to_string(kMaxUserFormulas) +
        " learned formulas.");
    CalcListIndex = -1;
  } else {
    FormulaChanged = !FormulaWriteFailed;
    CalcListIndex = static_cast<int>(CalcListItems.size()) - 1;
    CalcListClick();
  }
  LearnCount = 0;
  FocusEquals();
}

void Panel::ForgetClick() {
  if (LearnMode) {
    --FormulaCount;
    LearnCount = 0;
    LearnMode = false;
    SetLooks();
    FocusEquals();
    return;
  }
  FormulaChanged = false;
  if (!FormulasCurrent()) {
    FocusEquals();
    return;
  }
  int k = CalcListIndex;
  if (k < BuiltinCount || k >= static_cast<int>(CalcListItems.size())) {
    Say(kInternalFormula);
    FocusEquals();
    return;
  }
  if (Say(kConfirmDelete, {"Yes", "No"}).Choice != 0) {
    FocusEquals();
    return;
  }
  const int u = k - BuiltinCount + 1;
  const FormulaRecord chosen = Learned[static_cast<std::size_t>(u - 1)];
  bool deleted = false;
  ChangeFormulas([&] {
    // Found again in what the file holds now; gone already when another program deleted it.
    const int at = FindAgain(Learned, chosen, u - 1);
    if (at < 0) return;
    deleted = true;
    Learned.erase(Learned.begin() + at);
    CalcListItems.erase(CalcListItems.begin() + BuiltinCount + at);
    UserFormulaCount = static_cast<int>(Learned.size());
  });
  FormulaCount = BuiltinCount + UserFormulaCount;
  FormulaChanged = deleted && !FormulaWriteFailed;
  CalcListIndex = -1;
  // Neither the field nor the bay names the deleted formula any longer.
  CalcListText.clear();
  Calc.Bay.ClearValues();
  Calc.Bay.ClearNames();
  FocusEquals();
}

void Panel::BayCleared(bool everything) {
  if (!everything) return;
  // A list without a selection shows no formula's name either, so a Save that follows does
  // not take the name of a formula that is no longer chosen.
  CalcListIndex = -1;
  CalcListText.clear();
}

int FindFormula(const Panel& panel, const std::string& numberOrText) {
  int count = static_cast<int>(panel.CalcListItems.size());
  // A number names the entry by its place, as `formulas` lists it; any other text by name.
  if (!numberOrText.empty() && numberOrText.find_first_not_of("0123456789") == std::string::npos) {
    if (auto n = ParseWhole(numberOrText, 1, count)) return static_cast<int>(*n) - 1;
  }
  for (int i = 0; i < count; ++i) {
    if (panel.CalcListItems[static_cast<std::size_t>(i)] == numberOrText) return i;
  }
  return -1;
}

}  // namespace qrv
