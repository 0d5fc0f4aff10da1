#include "formulas/panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "calc/keys.h"
#include "formulas/constants_file.h"
#include "formulas/formula_file.h"
#include "formulas/formula_text.h"

namespace qrv {

namespace {

const ButtonLook kLearnIdle{"Learn", Rgb(0, 0, 0), Rgb(0, 128, 0)};
const ButtonLook kLearnRecording{"Save", Rgb(128, 0, 0), Rgb(255, 0, 0)};
const ButtonLook kForgetIdle{"Forget", Rgb(0, 0, 255), Rgb(0, 0, 128)};
const ButtonLook kForgetRecording{"Abort", Rgb(0, 0, 0), Rgb(128, 128, 128)};


}  // namespace

Panel::Panel(Host* h) : host(h) {
  ConstantStore.Waiter = Library.Waiter = Waiter();
  Calc.SetHooks(this);
  SetLooks();
}

ConvAnswer Panel::Say(const std::string& message, std::vector<std::string> buttons) {
  if (!host) {
    // Without a dialog no question can be answered yes: the last answer is the careful one.
    ConvAnswer none;
    // For the buttons "Yes" and "No" this gives 1, which ForgetClick takes as a refusal, so
    // nothing is deleted unasked.
    none.Choice = static_cast<int>(buttons.size()) - 1;
    return none;
  }
  return qrv::Say(*host, message, std::move(buttons));
}

void Panel::ReturnToEquals() {
  Calc.BackToEquals = true;
}

void Panel::SetLooks() {
  // Both buttons change their meaning with LearnMode, so a change of LearnMode has to be followed
  // by this call.
  LearnLook = LearnMode ? kLearnRecording : kLearnIdle;
  ForgetLook = LearnMode ? kForgetRecording : kForgetIdle;
}

// ---- Start-up ----

void Panel::Start() {
  // The built-in texts must come first and in number order: list index i is built-in formula i +
  // 1, and ListLearned cuts the list back to BuiltinCount entries before it adds the learned ones.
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
  SayAll(ConstantStore.LoadConstants());
  Calc.ShowEntry();
  return true;
}

// Goes through the whole list without keeping the learned formulas: a temporary panel gives the
// built-in entries, then LoadAll hands over each readable record as it is decoded. The callback
// runs while LoadFormulas holds the formula file's lock, and a learned formula's texts last only
// for that call.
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
  if (!folders.Notice.empty()) Say(folders.Notice);
  ConstantFilePath = folders.ConstantFilePath();
  FormulaFilePath = folders.FormulaFilePath();
  SayAll(ConstantStore.LoadConstants());
  const std::string message = Library.LoadFormulas(list);
  ListLearnedFormulas();  // before anything is said: the window may look at the list meanwhile
  SayAll({message});
  Calc.ShowEntry();
}

// An empty string means that a step had nothing to report. The callers come here after their
// lock's scope has ended, so an open dialog does not keep another instance waiting for the file.
void Panel::SayAll(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) {
    if (!m.empty()) Say(m);
  }
}

bool Panel::LoadOneFormula(int u) {
  if (!Library.LoadOneFormula(u)) return false;
  ListLearnedFormulas();
  return true;
}

void Panel::ListLearnedFormulas() {
  CalcListItems.resize(static_cast<std::size_t>(BuiltinCount));
  Library.ListLearned(CalcListItems);
  UserFormulaCount = static_cast<int>(Learned.size());
  FormulaCount = BuiltinCount + UserFormulaCount + (LearnMode ? 1 : 0);
}

bool Panel::SaveConstants(const std::function<void()>& change) {
  Messages say;
  const bool changed = ConstantStore.ChangeConstants(MemoryIndex, change, say);
  SayAll(say);
  return changed;
}

bool Panel::SaveFormulas(const std::function<void()>& change) {
  Messages say;
  const bool changed = Library.ChangeFormulas(
      CalcListIndex,
      [&](bool reread) {
        if (reread) ListLearnedFormulas();
        change();
      },
      say);
  SayAll(say);
  return changed;
}

bool Panel::ChangeLearned(const std::function<bool(std::vector<FormulaRecord>&)>& change) {
  Messages say;
  bool relisted = false;
  const bool changed = Library.ChangeLearned(CalcListIndex, change, say, &relisted);
  if (relisted) ListLearnedFormulas();
  SayAll(say);
  return changed;
}

LockWaiter Panel::Waiter() {
  // The host is read at each wait: it may be given after the panel is made.
  return [this](const std::string& notice, const std::function<bool()>& taken) {
    return HostLockWaiter(host)(notice, taken);
  };
}

void Panel::ListsCurrent() {
  ConstantsCurrent();
  FormulasCurrent();
}

bool Panel::ConstantsCurrent() {
  const std::string message = ConstantStore.ReloadConstantsIfChanged(MemoryIndex);
  if (message.empty()) return true;
  Say(message);
  return false;
}

bool Panel::FormulasCurrent() {
  bool reread = false;
  const std::string message = Library.ReloadFormulasIfChanged(CalcListIndex, &reread);
  if (reread) ListLearnedFormulas();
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
  ReturnToEquals();
}

void Panel::MemoryAddClick() {
  if (ConstantCount() >= kMaxConstants) {
    Say("The memory holds at most " + std::to_string(kMaxConstants) + " constants.");
  } else if (const double value = ReadNumber(MemoryValueText); !IsFinite(value)) {
    // The file could not hold it: the next start would refuse the whole file.
    Say("The value " + MemoryValueText + " is beyond the range of numbers.");
  } else {
    bool full = false;
    SaveConstants([&] {
      // Another instance may have filled the memory meanwhile.
      full = ConstantCount() >= kMaxConstants;
      if (!full) Constants.push_back({value, MemoryText});
    });
    if (full) Say("The memory holds at most " + std::to_string(kMaxConstants) + " constants.");
  }
  ReturnToEquals();
}

void Panel::MemoryDeleteClick() {
  // The index is read after the check, which may find the constant at another place.
  if (ConstantsCurrent() && MemoryIndex >= 0 && MemoryIndex < ConstantCount()) {
    const int i = MemoryIndex;
    const ConstantRecord chosen = Constants[static_cast<std::size_t>(i)];
    const bool changed = SaveConstants([&] { ConstantStore.EraseConstant(chosen, i); });
    if (changed) {
      MemoryIndex = -1;
      MemoryText.clear();  // the deleted constant's name is no longer in the memory
    }
  }
  ReturnToEquals();
}

// A recalled constant is recorded as the keys that type it, so that its replay gives the
// same number: the mantissa's digits and point, the change of sign for a negative number,
// then the Exp key, the exponent's digits and a change of sign for a negative exponent.
void Panel::RecordRecalled(const std::string& text) {
  // The text "-6.6732E-11" is recorded as 6, point, 6, 7, 3, 2, change of sign, Exp, 1, 1, change
  // of sign. Without an E the whole text is the mantissa, as substr takes npos for the end.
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
    ReturnToEquals();
    return;
  }
  const std::string text = GeneralFormat(Constants[static_cast<std::size_t>(i)].Value, false);
  if (LearnMode) RecordRecalled(text);
  Calc.RecallText(text);
  ReturnToEquals();
  Calc.ShowEntry();
}

void Panel::MemSlotClick() {
  if (ConstantsCurrent() && MemoryIndex >= 0 && MemoryIndex < ConstantCount()) {
    const int slot = Calc.SlotNumber - 1;
    Calc.Bay.SetParam(slot, MemoryValueText);
    Calc.Bay.SetParamText(slot, MemoryText);
    Calc.StartNewNumber();
  }
  ReturnToEquals();
}

void Panel::Spin1Up() {
  Calc.StepSlot(+1);
  MemSlotCaption = "M" + std::to_string(Calc.SlotNumber);
  ReturnToEquals();
}

void Panel::Spin1Down() {
  Calc.StepSlot(-1);
  MemSlotCaption = "M" + std::to_string(Calc.SlotNumber);
  ReturnToEquals();
}

void Panel::StoreBankClick(int i) {
  if (i >= 0 && i < kBaySize) {
    Calc.Bay.StoreIfEmpty(i, Calc.EntryText);
    Calc.StartNewNumber();
  }
  ReturnToEquals();
}

void Panel::EditCutClick() {
  if (host) host->SetClipboardText(Calc.EntryText);
  CutText = Calc.EntryText;
  ReturnToEquals();
}

void Panel::EditPasteClick() {
  const std::string text = host ? host->ClipboardText() : std::string();
  // The display's own text, which Cut copied, is written with a point in every locale.
  Calc.PasteText(text, !text.empty() && text == CutText ? kCConventions : Calc.PasteConventions);
  ReturnToEquals();
}

// ---- Formula list ----

std::array<std::string, kBaySize> Panel::ParamNamesOf(int index) const {
  if (index >= 0 && index < BuiltinCount) return BuiltinParamNames(index);
  // Learned formulas count from 1: with 12 built-in ones, list index 12 is u = 1, kept at
  // Learned[0]. An index outside both ranges gives empty names.
  int u = index - BuiltinCount + 1;
  if (u >= 1 && u <= static_cast<int>(Learned.size())) {
    return Learned[static_cast<std::size_t>(u - 1)].ParamNames;
  }
  return {};
}

void Panel::CalcListClick() {
  if (!FormulasCurrent()) {
    ReturnToEquals();
    return;
  }
  int index = CalcListIndex;
  if (index < 0 || index >= static_cast<int>(CalcListItems.size())) return;
  CalcListText = CalcListItems[static_cast<std::size_t>(index)];
  if (!ChooseFormula(Library, index, Calc)) return;
  ReturnToEquals();
}

void Panel::AxisSelectMouseDown(int i, int button) {
  if (i < 0 || i >= kBaySize) return;
  MarkAxis(Calc, i, button);
  ReturnToEquals();
}

void Panel::SolveClick() {
  if (!FormulasCurrent()) {
    ReturnToEquals();
    return;
  }
  int index = CalcListIndex;
  if (index < 0 || index >= static_cast<int>(CalcListItems.size())) {
    // Nothing selected: the display stays as it is.
    ReturnToEquals();
    return;
  }
  SolveFormula(Library, Calc, index, ParamValues);
  ReturnToEquals();
}

// ---- Learn mode ----

void Panel::RecordKey(int key) {
  if (!LearnMode) return;
  if (!RecordKeyInto(LearnBuffer, LearnCount, key) && !keyLimitSaid_) {
    keyLimitSaid_ = true;
    Say(KeyLimitMessage());
  }
}

void Panel::LearnClick() {
  if (!LearnMode) {
    if (UserFormulaCount >= kMaxUserFormulas) {
      Say(ListFullMessage());
      ReturnToEquals();
      return;
    }
    LearnMode = true;
    ++FormulaCount;
    LearnCount = 1;
    LearnBuffer.assign(1, 0);
    keyLimitSaid_ = false;
    SetLooks();
    ReturnToEquals();
    return;
  }
  // Save. A name the file cannot hold is refused, not changed: the recording goes on.
  if (const std::string problem = UnstorableName(); !problem.empty()) {
    Say(problem + ".\r\nThe recording goes on: give another name and press Save again.");
    ReturnToEquals();
    return;
  }
  LearnMode = false;
  SetLooks();
  const FormulaRecord f = RecordOf(CalcListText, Calc, LearnBuffer, LearnCount);
  bool full = false;
  FormulaChanged = false;
  const bool locked = SaveFormulas([&] {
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
    ReturnToEquals();
    return;
  }
  if (full) {
    Say(ListFullMessage());
    CalcListIndex = -1;
  } else {
    FormulaChanged = !FormulaWriteFailed;
    CalcListIndex = static_cast<int>(CalcListItems.size()) - 1;
    CalcListClick();
  }
  LearnCount = 0;
  ReturnToEquals();
}

std::string Panel::UnstorableName() const {
  return UnstorableNames(CalcListText, Calc.Bay);
}

void Panel::ForgetClick() {
  if (LearnMode) {
    --FormulaCount;
    LearnCount = 0;
    LearnMode = false;
    SetLooks();
    ReturnToEquals();
    return;
  }
  FormulaChanged = false;
  if (!FormulasCurrent()) {
    ReturnToEquals();
    return;
  }
  int k = CalcListIndex;
  if (k < BuiltinCount || k >= static_cast<int>(CalcListItems.size())) {
    Say(kInternalFormula);
    ReturnToEquals();
    return;
  }
  if (Say(kConfirmDelete, {"Yes", "No"}).Choice != 0) {
    ReturnToEquals();
    return;
  }
  const int u = k - BuiltinCount + 1;
  const FormulaRecord chosen = Learned[static_cast<std::size_t>(u - 1)];
  bool deleted = false;
  SaveFormulas([&] {
    // Found again in what the file holds now; gone already when another program deleted it.
    const int at = Library.EraseLearned(chosen, u - 1);
    if (at < 0) return;
    deleted = true;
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
  ReturnToEquals();
}

void Panel::BayCleared(bool everything) {
  // A partial clearing keeps the selected formula.
  if (!everything) return;
  // A list without a selection shows no formula's name either, so a Save that follows does
  // not take the name of a formula that is no longer chosen.
  CalcListIndex = -1;
  CalcListText.clear();
}

int FindFormula(const Panel& panel, const std::string& numberOrText) {
  return FindListed(panel.CalcListItems, numberOrText);
}

}  // namespace qrv
