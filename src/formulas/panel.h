// The main window's logic beyond the keypad: the constants memory, the parameter bay's
// buttons, the formula list with solving and learn mode, and the start-up that reads the data
// files. The window mirrors this state into its widgets and forwards each event to the
// handler of the same name.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/canvas.h"
#include "base/host.h"
#include "calc/calculator.h"
#include "formulas/builtins.h"
#include "formulas/constants_file.h"
#include "formulas/data_folder.h"
#include "formulas/formula_record.h"

namespace qrv {

// Mouse buttons as the axis buttons receive them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The look of the Learn or Forget button: its caption, its colour and the colour of the 3-D
// panel it lies on.
struct ButtonLook {
  std::string Caption;
  Color ButtonColor = 0;
  Color BackColor = 0;
  bool operator==(const ButtonLook&) const = default;
};

class Panel : public CalcHooks {
 public:
  explicit Panel(Host* host = nullptr);
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  Calculator Calc;
  Host* host = nullptr;

  // ---- Start-up ----
  // The load handler's order: the built-in formulas and the calculator's start values (Start),
  // then the data files (constants, formulas, pointer figure) and the empty entry (LoadFiles).
  // LoadFiles creates the constants and formula files where they are missing; problems are
  // reported through host->Converse.
  void Start();
  void LoadFiles(const DataFolders& folders);
  void Load(const DataFolders& folders) {
    Start();
    LoadFiles(folders);
  }
  // Starts up as Load does, but reads of the formula file only its count and learned formula
  // u (1-based; none for 0), for a caller that uses that one formula: the list holds the
  // formulas before it unnamed. False, with nothing read, when the file does not count u
  // formulas or record u cannot be read: Load then tells what the file holds.
  bool LoadOne(const DataFolders& folders, int u);
  // The formula list without holding it: starts up as Load does (the same files created, the
  // same problems reported) on a panel of its own, and hands each entry, the built-in ones
  // then the learned ones, to `entry` with its parameter names; no learned formula is kept.
  using ListEntry = std::function<void(const std::string& text,
                                       const std::array<std::string, kBaySize>& paramNames)>;
  static void ListFormulas(Host* host, const DataFolders& folders, const ListEntry& entry);
  // Reads the data files again where another instance changed them, so that the lists show
  // what they hold; says so where the user's choice is gone.
  void ListsCurrent();
  DataFolders Folders;
  std::string ConstantFilePath, FormulaFilePath;

  // ---- Constants memory ----
  std::vector<ConstantRecord> Constants;  // list index i of Memory is Constants[i]
  std::string MemoryText;                 // the text field of the Memory combo
  int MemoryIndex = -1;                   // its list index
  std::string MemoryValueText;            // the MemoryValue box
  std::string MemSlotCaption = "M1";
  int ConstantCount() const { return static_cast<int>(Constants.size()); }
  void MemoryClick();  // after the window set MemoryIndex (and MemoryText)
  void MemoryAddClick();
  void MemoryDeleteClick();
  void MemoryRecallClick();
  void MemSlotClick();
  void Spin1Up();
  void Spin1Down();
  void StoreBankClick(int i);
  void EditCutClick();
  void EditPasteClick();
  std::string CutText;  // what Cut last put on the clipboard

  // ---- Formula list ----
  std::vector<std::string> CalcListItems;  // 0..11 built in, learned ones after them
  int CalcListIndex = -1;
  std::string CalcListText;  // the edit field of CalcList
  // Learned formula u (1-based) is Learned[u - 1], list index kBuiltinCount + u - 1.
  std::vector<FormulaRecord> Learned;
  std::array<double, kBaySize> ParamValues{};  // the values a built-in formula reads
  int BuiltinCount = kBuiltinCount;
  int UserFormulaCount = 0;
  int FormulaCount = kBuiltinCount;  // one more while a formula is recorded
  // Parameter names of the entry at list index `index` (built-in or learned; the learned
  // ones as stored, without the field's padding).
  std::array<std::string, kBaySize> ParamNamesOf(int index) const;

  void CalcListClick();  // after the window set CalcListIndex
  void AxisSelectMouseDown(int i, int button);
  void SolveClick();
  // Replays learned formula n (list index + 1) with the x and y values of a range point and
  // returns the entry text. During a range (ReplayPrepared) the record is read only once.
  std::string LearnedValue(int n, double x, double y);
  // The value of formula n for a point: built-in formulas read ParamValues, learned ones are
  // replayed. Single precision; not finite (NaN) when the calculation fails.
  double FormulaValue(int n, double x, double y);

  // ---- Learn mode ----
  bool LearnMode = false;
  std::vector<int> LearnBuffer;  // position 0 unused
  int LearnCount = 0;
  ButtonLook LearnLook, ForgetLook;
  void LearnClick();   // Learn, or Save while recording
  void ForgetClick();  // Forget, or Abort while recording

  // Changes the learned formulas under the formula file's lock, as Save and Forget do:
  // `change` is handed what the file holds now and leaves it as it was when it returns false;
  // only a change is written. True when a change was made and saved.
  bool ChangeLearned(const std::function<bool(std::vector<FormulaRecord>&)>& change);

  // How often a formula record was read from the formula file (selection and replay).
  int FormulaFileReads = 0;
  // The last write of each data file failed (the old file is left, the data kept in memory).
  bool FormulaWriteFailed = false;
  bool ConstantWriteFailed = false;
  // The last Save stored its formula, the last Forget deleted one, in the file and the list;
  // false when it found the list full or the formula gone (another instance was quicker) or
  // the file could not be written.
  bool FormulaChanged = false;

  // ---- CalcHooks ----
  void FocusEquals() override;
  void RecordKey(int key) override;
  bool Recording() const override { return LearnMode; }
  void BayCleared(bool everything) override;

 private:
  ConvAnswer Say(const std::string& message, std::vector<std::string> buttons = {"OK"});
  void SetLooks();
  // Each learned formula is handed to `list` instead of kept, when it is given.
  using FormulaTake = std::function<void(const FormulaRecord&)>;
  void LoadAll(const DataFolders& folders, const FormulaTake* list);
  void LoadConstants();
  void LoadFormulas(const FormulaTake* list);
  // Learned formula u alone, as LoadOne reads it; false when it cannot be read.
  bool LoadOneFormula(int u);
  // The list after the built-in formulas, and the counts, from the learned formulas held.
  void ListLearned();
  // The data files are changed under their locks: the file is read again where another
  // instance changed it, `change` is made to what it holds, and the result written.
  // False when nothing was changed: the wait for another instance's lock was given up.
  bool ChangeConstants(const std::function<void()>& change);
  bool ChangeFormulas(const std::function<void()>& change);
  // The rule of both: lock, drop stale temporaries, `reload`, `change`, `write`; what went wrong
  // is said once the lock is let go.
  bool ChangeFile(const std::string& path, const std::function<std::string()>& reload,
                  const std::function<void()>& change, const std::function<std::string()>& write);
  // Writes the memory to the file (setting an unreadable file aside first); returns what to
  // tell the user, "" when all went well. The caller holds the file's lock.
  std::string WriteConstantsLocked(std::string* aside = nullptr);
  std::string WriteFormulasLocked();
  // Reads the file again when another program changed it since this one last read or wrote
  // it, keeping the user's choice chosen; returns what to say, "" unless that choice is gone.
  std::string ReloadConstantsIfChanged();
  std::string ReloadFormulasIfChanged();
  // The same, saying it: false when the user's choice is gone.
  bool ConstantsCurrent();
  bool FormulasCurrent();
  void SayAll(const std::vector<std::string>& messages);
  // A long wait for another instance's lock goes through the host, which may let the user stop
  // it; what is said when it was given up.
  LockWaiter Waiter();
  static std::string GaveUpWaiting(const std::string& path);
  // The record of learned formula u, read afresh from the file where the file can be
  // trusted, else the copy in memory.
  const FormulaRecord& FetchLearned(int u);
  void RecordRecalled(const std::string& text);

  bool formulaFileTrusted_ = true;  // the file holds exactly what Learned holds
  bool formulaFileBad_ = false;     // copy it aside before it is next written
  bool constantFileBad_ = false;
  FileStamp constantStamp_, formulaStamp_;  // the files as last read or written
  bool keyLimitSaid_ = false;
};

// The list index of a formula named by its number (as `formulas` prints it) or by its list
// text exactly as listed; -1 when there is none.
int FindFormula(const Panel& panel, const std::string& numberOrText);

}  // namespace qrv
