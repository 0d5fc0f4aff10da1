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
#include "formulas/library.h"
#include "formulas/replay.h"

namespace qrv {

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

  // ---- The data files (the library's) ----
  ConstantsMemory ConstantStore;
  FormulaLibrary Library;
  // Their parts under the names the main window's logic gives them.
  std::string& ConstantFilePath = ConstantStore.ConstantFilePath;
  std::string& FormulaFilePath = Library.FormulaFilePath;
  std::vector<ConstantRecord>& Constants = ConstantStore.Constants;  // Memory's list index i
  // Learned formula u (1-based) is Learned[u - 1], list index kBuiltinCount + u - 1.
  std::vector<FormulaRecord>& Learned = Library.Learned;
  // How often a formula record was read from the formula file (selection and replay).
  int& FormulaFileReads = Library.FormulaFileReads;
  // The last write of each data file failed (the old file is left, the data kept in memory).
  bool& FormulaWriteFailed = Library.FormulaWriteFailed;
  bool& ConstantWriteFailed = ConstantStore.ConstantWriteFailed;

  // ---- Constants memory ----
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
  // The formula chosen in the list, with the bay, to be evaluated over a range.
  ChosenFormula Chosen() { return {Library, Calc, CalcListIndex, CalcListText}; }
  // The formula file read again where another instance changed it, saying it: false when the
  // chosen formula is gone. A window asks it before it works on Chosen() without a handler.
  bool FormulasCurrent();

  // ---- Learn mode ----
  bool LearnMode = false;
  std::vector<int> LearnBuffer;  // position 0 unused
  int LearnCount = 0;
  ButtonLook LearnLook, ForgetLook;
  void LearnClick();   // Learn, or Save while recording
  // Why Save cannot store the formula under the names given (its own in CalcListText, its
  // parameters' in the bay), "" when it can.
  std::string UnstorableName() const;
  void ForgetClick();  // Forget, or Abort while recording

  // Changes the learned formulas under the formula file's lock, as Save and Forget do (see
  // FormulaLibrary::ChangeLearned), and shows the list as it then is.
  bool ChangeLearned(const std::function<bool(std::vector<FormulaRecord>&)>& change);

  // The last Save stored its formula, the last Forget deleted one, in the file and the list;
  // false when it found the list full or the formula gone (another instance was quicker) or
  // the file could not be written.
  bool FormulaChanged = false;

  // The handler's outcome: the keypad goes back to its Equals key (Calc.BackToEquals).
  void ReturnToEquals();

  // ---- CalcHooks ----
  void RecordKey(int key) override;
  bool Recording() const override { return LearnMode; }
  void BayCleared(bool everything) override;

 private:
  ConvAnswer Say(const std::string& message, std::vector<std::string> buttons = {"OK"});
  void SetLooks();
  // Each learned formula is handed to `list` instead of kept, when it is given.
  using FormulaTake = FormulaLibrary::FormulaTake;
  void LoadAll(const DataFolders& folders, const FormulaTake* list);
  // Learned formula u alone, as LoadOne reads it; false when it cannot be read.
  bool LoadOneFormula(int u);
  // The list after the built-in formulas, and the counts, from the learned formulas held.
  void ListLearnedFormulas();
  // Makes `change` to a data file's contents under its lock and writes the file (see the
  // library); what went wrong is said once the lock is let go. False when nothing was changed:
  // the wait for another instance's lock was given up.
  bool SaveConstants(const std::function<void()>& change);
  bool SaveFormulas(const std::function<void()>& change);
  // A long wait for another instance's lock goes through the host, which may let the user stop
  // it.
  LockWaiter Waiter();
  // The constants file read again where another instance changed it, saying it: false when
  // the user's choice is gone.
  bool ConstantsCurrent();
  void SayAll(const std::vector<std::string>& messages);
  void RecordRecalled(const std::string& text);

  bool keyLimitSaid_ = false;
};

// The list index of a formula named by its number (as `formulas` prints it) or by its list
// text exactly as listed; -1 when there is none.
int FindFormula(const Panel& panel, const std::string& numberOrText);

}  // namespace qrv
