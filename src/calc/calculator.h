// The main window's calculator: every state value the keypad, the readout and the mode
// selectors read and write, and one method per handled event. The window only mirrors it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/canvas.h"
#include "base/pasted_number.h"
#include "calc/keys.h"
#include "calc/modes.h"
#include "calc/parameter_bay.h"

namespace qrv {

// No operation pending or to execute (PendingOp, ExecOp, ParenOp).
inline constexpr int kNoOperation = -1;
// No operation to repeat on Equals (RepeatOp); digit key 0 never repeats.
inline constexpr int kNoRepeat = 0;
// No prefix function waiting for its argument (PendingFunction, WaitingFunction::Function).
inline constexpr int kNoFunction = 0;
// The sign of an exponent being typed; None while no exponent is typed.
enum class ExponentSignChoice : int { Negative = -1, None = 0, Positive = 1 };

// What the calculator needs from the window around it.
struct CalcHooks {
  virtual ~CalcHooks() = default;
  virtual void RecordKey(int key) { (void)key; }  // learn mode records the key
  virtual bool Recording() const { return false; }
  // Clear All's second stage: the formula list loses its selection.
  virtual void BayCleared(bool everything) { (void)everything; }
};

// A prefix function waiting when a parenthesis opens, with what it has taken so far; it
// completes on the value the parenthesis closes with.
struct WaitingFunction {
  int Function = kNoFunction;
  bool Arc = false;
  bool Hyp = false;
  double FirstArgument = 0;  // the base of log or power, n of nCr or nPr
};

// Open parentheses nest this deep; one more shows Error.
constexpr int kMaxParenDepth = 32;

constexpr int kDigitLimit = 20;  // characters an entry holds, the point counted

// The readout's drawing area in its own units (one horizontal unit is 0.8898 twips).
constexpr double kReadoutWidthTwips = 5808;
constexpr double kReadoutHeightTwips = 504;
constexpr double kReadoutUnitTwips = 0.8898;

class Calculator {
 public:
  Calculator();

  // ---- The calculator state ----
  std::string EntryText;  // the display string
  double XValue = 0;      // the current number
  double YValue = 0;      // accumulator: first operand of a binary operation
  double RepeatValue = 0;
  int RepeatOp = kNoRepeat;
  int PendingOp = kNoOperation;
  int ExecOp = 0;
  int PendingFunction = kNoFunction;
  std::string ExponentText;  // "+00" while an exponent is typed, else ""
  ExponentSignChoice ExponentSign = ExponentSignChoice::None;
  int DigitCount = 0;  // 0 = the next digit starts a new entry
  bool PointEntered = false;
  bool EntryClosed = false;
  bool ErrorShown = false;
  bool ArcOn = false;
  bool HypOn = false;
  int ParenDepth = 0;
  std::array<double, kMaxParenDepth + 1> ParenValue{};              // index 1 up
  std::array<int, kMaxParenDepth + 1> ParenOp{};                    // index 1 up
  std::array<WaitingFunction, kMaxParenDepth + 1> ParenFunction{};  // index 1 up
  Notation AlgMode = Notation::Alg;
  int NumberBase = 10;
  int PreviousBase = 10;
  bool DmsShown = false;
  bool QuietMode = false;
  // The outcome of a handler that hands the keypad back to its Equals key (key 17), as most
  // do: the window that forwarded the handler acts on it. Clear it before a handler.
  bool BackToEquals = false;
  bool HistoryMuted = false;
  std::string IndicatorText;
  int SlotNumber = 1;
  double Pi = 3.1415927;
  double ToRad = 3.1415927 / 180;
  double FromRad = 180 / 3.1415927;
  double FullTurn = 360;
  std::array<std::string, 2> NotationFormat{
      "", "$###################0.00;($###################0.00);0.00"};
  Color LitColor = Rgb(64, 255, 64);
  Color DimColor = Rgb(64, 64, 64);
  Color SegmentColor = Rgb(64, 255, 64);
  // First arguments of the two-argument functions.
  double LogBase = 0;
  double PowerBase = 0;
  std::int32_t ChooseN = 0;
  std::int32_t PermuteN = 0;

  // ---- Window-side state the handlers change ----
  std::string FormulaHistory;  // the key tape
  bool CurRound = false;       // the currency box
  BaseChoice NumBaseIndex = BaseChoice::Dec;
  AngleChoice AngleUnitIndex = AngleChoice::Degrees;
  std::string ActiveBaseCaption = "Base 10";
  std::array<bool, kKeyCount> KeyEnabled{};
  std::string Key17Caption = "=";
  int Key17Top = 1800;  // twips
  int Key17Height = 252;
  bool Dimmed = false;
  Color DisplayBackColor = Rgb(64, 64, 64);  // background of Readout and Indicator

  // ---- The parameter bay, and replaying a formula over a range ----
  ParameterBay Bay;
  bool ReplayPrepared = false;
  bool TwoAxisRange = false;
  bool SolveActive = false;
  double RangeX = 0;  // single-precision values
  double RangeY = 0;

  // ---- The readout ----
  Canvas* Readout = nullptr;    // DrawReadout draws into it when set
  std::string LastReadoutText;  // what DrawReadout last drew, its exponent appended ("1E+05")
  CalcHooks* Hooks = nullptr;

  // ---- Handlers ----
  void Start();  // the start-up values; draws the empty entry
  void DispatchKey(int index);
  void MapKey(int ch);
  void ClearAllClick();
  void ClearEntryClick();
  void NotationClick(int index);   // 1 = ALG, 0 = RPN
  void AngleUnitClick(int index);  // 0..2 = deg, grad, rad
  void NumBaseClick(int index);    // 0..3 = base 16, 10, 8, 2
  void CurRoundClick(bool checked);
  void ReadoutDoubleClick();  // also a double click on the indicator
  void BackspaceClick();
  // EditPaste: the number the clipboard's text starts with becomes the entry, read and shown
  // at once. In base 10 it is read under the given conventions (PasteConventions when none
  // are given), in another base as that base's digits.
  void PasteText(const std::string& text);
  void PasteText(const std::string& text, const NumberConventions& conventions);
  // How the window's Paste reads a decimal number: the C conventions until the window sets
  // its desktop's.
  NumberConventions PasteConventions;

  // ---- What the panel and the data windows do to the calculator ----
  void SetHooks(CalcHooks* hooks) { Hooks = hooks; }
  void SetReadout(Canvas* readout) { Readout = readout; }
  void DetachReadout(const Canvas* readout);  // when that canvas goes away
  // The key tape as the user edits it, or as a chosen formula's keys show it.
  void SetTape(std::string text) { FormulaHistory = std::move(text); }
  // A muted tape records no keys (a caller that never shows it).
  void SetTapeMuted(bool muted) { HistoryMuted = muted; }
  // A recalled constant: its text goes on the tape after one space and becomes the value.
  void RecallText(const std::string& text);
  // The next digit starts a new number (after a bay button took the number shown).
  void StartNewNumber() { DigitCount = 0; }
  // The MemSlot spin: the slot number moves by delta within 1..kBaySize.
  void StepSlot(int delta);
  // Solve: during it a learned formula is read afresh from its file each time; the result's
  // text becomes the value; the end shows it (or Error) and the next digit starts anew.
  void BeginSolve() { SolveActive = true; }
  void ShowSolution(const std::string& text);
  void EndSolve(bool failed);
  // A range replays a learned formula point by point without drawing: the record is read once
  // (unless solving), the axis registers give the point's values, as single-precision numbers.
  void BeginRange(bool twoAxes);
  void EndRange();
  void MarkReplayPrepared();
  void SetRangePoint(double x, double y);
  void EndReplay() { ReplayPrepared = false; }

  // ---- Entry and display ----
  void CommitEntry();
  void RefreshEntry();
  void ShowEntry();
  void ShowIndicator(const std::string& text);
  void ShowError();
  void ResetCalculator();
  void DrawReadout(const std::string& text);

  // The index into NotationFormat in force.
  int FormatIndex() const { return CurRound ? 1 : 0; }

 private:
  void AppendTape(int index);
  // Entry procedures.
  void EnterCharacter(char c);
  void EnterDigit(int d);
  void EnterZero();
  void EnterHexDigit(int d);
  void EnterPoint();
  void ExponentKey();
  void EnterExponentDigit(int d);
  void ChangeSign();
  void RecallParam(int slot);
  void ShowDms();
  // Operations.
  void RunFunctionKey(int index);
  void Execute(int code);
  void BinaryOperation(int code);
  void Tail();
  bool SetResult(double v);  // false (and Error) for a value that cannot be shown
  void CompletePendingFunction();
  void ArmPrefix(int index);
  double Trig(int index, double x, bool& ok) const;
  void OpenParen();
  void CloseParen();
  WaitingFunction TakeWaitingFunction();  // clears the waiting function and its prefixes
  void ResumeWaitingFunction(const WaitingFunction& w);  // completes it on the value shown
  double DisplayValue() const;                           // the display read in the current base
  void SetDigitKeys();

  // The last general-format text RefreshEntry wrote, so that redrawing the same value does not
  // format it again.
  double refreshedValue_ = 0;
  bool refreshedValid_ = false;
  std::string refreshedText_;
};

}  // namespace qrv
