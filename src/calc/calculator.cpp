/*
 * Runs a desk calculator in ALG or RPN notation, from keys, clicks and pasted text to the text
 * drawn on the readout. EntryText holds what is shown and XValue its number: CommitEntry reads the
 * text into the value, RefreshEntry writes the value back as text, and YValue keeps the other
 * operand. DispatchKey lets entry keys edit the text; other keys close the entry, complete a
 * waiting prefix function, run their own function and then Execute the operation due. An error
 * sets ErrorShown, after which DispatchKey ignores keys until it is cleared.
 */
#include "calc/calculator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "base/numeric.h"
#include "calc/number_text.h"
#include "calc/readout.h"

namespace qrv {

namespace {

constexpr int kBases[4] = {16, 10, 8, 2};  // NumBase index -> base

constexpr Color kBackDimmed = Rgb(128, 128, 128);
constexpr Color kBackLit = Rgb(32, 32, 32);
constexpr Color kBackStart = Rgb(64, 64, 64);

// Key 17's two layouts (twips).
struct EqualsLayout {
  const char* Caption;
  int Top;
  int Height;
};
constexpr EqualsLayout kEqualsAlg{"=", 1800, 252};
constexpr EqualsLayout kEqualsRpn{"Enter", 1560, 492};  // covers key 18

bool IsWhole(double x) {
  // The finite test comes first because floor leaves an infinity equal to itself, which would then
  // pass as whole.
  return std::isfinite(x) && x == std::floor(x);
}

// x is an odd (odd = true) or any whole multiple of step.
bool IsMultiple(double x, double step, bool odd) {
  // With a step of 90, x = 270 gives 3, an odd multiple, and 180 gives 2, which passes only when
  // odd is false. The fabs below is for negative angles, since fmod(-3, 2) is -1. Zero counts as a
  // whole multiple.
  double r = x / step;
  if (!IsWhole(r)) return false;
  return !odd || std::fmod(std::fabs(r), 2.0) == 1.0;
}

int Sgn(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

bool HoldsDms(const std::string& text) {
  return text.find(kDegreeMark) != std::string::npos;
}

}  // namespace

Calculator::Calculator() {
  KeyEnabled.fill(true);
  for (int k = key::kHexA; k <= key::kHexF; ++k) KeyEnabled[static_cast<std::size_t>(k)] = false;
}

void Calculator::Start() {
  ParenDepth = 0;
  AlgMode = Notation::Alg;
  NumberBase = PreviousBase = 10;
  NumBaseIndex = BaseChoice::Dec;
  PendingOp = kNoOperation;
  SlotNumber = 1;
  AngleUnitIndex = AngleChoice::Degrees;
  ToRad = Pi / 180;
  FromRad = 180 / Pi;
  FullTurn = 360;
  DimColor = Rgb(64, 64, 64);
  LitColor = Rgb(64, 255, 64);
  SegmentColor = LitColor;
  Dimmed = false;
  DisplayBackColor = kBackStart;
  Key17Caption = kEqualsAlg.Caption;
  Key17Top = kEqualsAlg.Top;
  Key17Height = kEqualsAlg.Height;
  SetDigitKeys();
  KeyEnabled[key::kAdd] = true;
  ActiveBaseCaption = "Base 10";
  NotationFormat[0] = "";
  NotationFormat[1] = "$###################0.00;($###################0.00);0.00";
  BackToEquals = true;
  ShowEntry();
}

// ---------------------------------------------------------------------------------------------
// Key dispatch

void Calculator::AppendTape(int index) {
  std::string_view tag = KeyTag(index);
  if (!FormulaHistory.empty()) FormulaHistory += ' ';
  FormulaHistory += tag;
}

void Calculator::DispatchKey(int index) {
  if (index < 0 || index >= kKeyCount) return;
  // Quiet mode marks keys that are not pressed for the display: they leave BackToEquals, the tape
  // and the readout alone.
  if (!QuietMode) BackToEquals = true;
  if (ErrorShown) return;
  // CloseParen mutes the history while it dispatches the operator pending inside, so the tape and
  // the recorder get only the closing parenthesis and not a second copy of that operator.
  if (!HistoryMuted && !QuietMode) {
    AppendTape(index);
    if (Hooks && Hooks->Recording()) Hooks->RecordKey(index);
  }
  // A closing parenthesis with none open does nothing: the number typed and the operation
  // waiting stay.
  if (index == key::kCloseParen && ParenDepth == 0) return;

  // Entry keys.
  if (IsEntryKey(index)) {
    if (index == key::kExp) {
      ExponentKey();
    } else if (index >= key::kParam1 && index < key::kParam1 + kBaySize) {
      RecallParam(index - key::kParam1);
    } else if (index >= key::kOne && index <= key::kNine) {
      // Once the exponent key has set a sign, digits go to ExponentText instead of the mantissa.
      // The digit keys' indexes are the digits themselves, so the index is passed on unchanged.
      if (ExponentSign != ExponentSignChoice::None) {
        EnterExponentDigit(index);
      } else {
        EnterDigit(index);
      }
    } else if (index >= key::kHexA && index <= key::kHexF) {
      EnterHexDigit(index);
    } else if (index == key::kZero) {
      if (ExponentSign != ExponentSignChoice::None) {
        EnterExponentDigit(0);
      } else {
        EnterZero();
      }
    } else if (index == key::kPoint) {
      EnterPoint();
    } else if (index == key::kChangeSign) {
      ChangeSign();
    }
    if (!QuietMode) ShowEntry();
    return;
  }

  // CommitEntry does nothing while the entry is open, so it must be closed before any function or
  // operator asks for the typed number.
  EntryClosed = true;
  // A prefix function waits over an opening parenthesis for the value it closes with.
  if (PendingFunction != kNoFunction && index != key::kOpenParen) CompletePendingFunction();

  // This runs before ExecOp is updated: in RPN, OpenParen saves the ExecOp left by the key before
  // it.
  RunFunctionKey(index);
  if (ErrorShown) return;

  bool binaryBranch = false;
  if (AlgMode == Notation::Rpn) {
    ExecOp = index;
  } else if (index == key::kEquals) {
    // A second equals repeats the last operation on the result. With 5 in YValue and add pending,
    // 3 = gives 8 and stores RepeatOp = add and RepeatValue = 3; the next = puts 3 in YValue and
    // gives 11.
    if (RepeatOp != kNoRepeat) {
      ExecOp = RepeatOp;
      YValue = RepeatValue;
    } else if (PendingOp > 0) {
      ExecOp = PendingOp;
      PendingOp = key::kEquals;
    } else {
      ExecOp = key::kEquals;
    }
  } else if (IsBinaryOperatorKey(index)) {
    // The new operator only waits; the one before it runs now, as its second operand has just been
    // completed.
    ExecOp = PendingOp;
    PendingOp = index;
    binaryBranch = true;
    // An operator after a finished calculation starts a new one with the value shown.
    if (ExecOp == key::kEquals) ExecOp = kNoOperation;
  } else {
    // Function keys have already worked on XValue, and Execute ignores their codes. PendingOp
    // stays, so with 5 + waiting, 9 and the square root key give 3, and = then gives 8.
    ExecOp = index;
    RepeatOp = kNoRepeat;
  }

  Execute(ExecOp);
  // BinaryOperation has armed a repeat, which belongs only to equals. If it stayed after the
  // second minus of 10 - 3 - 2 =, the equals would take the repeat branch with 3 in YValue instead
  // of computing 7 - 2.
  if (AlgMode == Notation::Alg && binaryBranch) RepeatOp = kNoRepeat;

  if (index == key::kEquals && AlgMode == Notation::Alg) {
    // Commit also without a pending operation, so that "5 =" shows 5.
    CommitEntry();
    PointEntered = false;
    EntryClosed = false;
    DigitCount = 0;
    if (!QuietMode) {
      ShowIndicator("");
      ShowIndicator("Total");
    }
    RefreshEntry();
  }

  if (!QuietMode) ShowEntry();
}

void Calculator::MapKey(int ch) {
  int index = -1;
  if (ch >= '0' && ch <= '9') {
    index = ch - '0';
  } else if (ch == '.') {
    index = key::kPoint;
  } else if (ch >= 'A' && ch <= 'F' && NumBaseIndex == BaseChoice::Hex) {
    index = key::kHexA + (ch - 'A');
  } else if (ch == '-') {
    index = key::kSubtract;
  } else if (ch == '*') {
    index = key::kMultiply;
  } else if (ch == '/') {
    index = key::kDivide;
  } else if (ch == '+' && AlgMode == Notation::Alg) {
    index = key::kAdd;
  } else if (ch == 13) {
    index = AlgMode == Notation::Alg ? key::kAdd : key::kEquals;
  } else if (ch == 'C') {
    ClearAllClick();
    return;
  } else if (ch == 'c') {
    ClearEntryClick();
    return;
  } else if (ch == 8) {
    BackspaceClick();
    return;
  }
  // A disabled key does not respond to its character either (digits above the base).
  if (index < 0 || !KeyEnabled[static_cast<std::size_t>(index)]) return;
  DispatchKey(index);
}

// ---------------------------------------------------------------------------------------------
// Controls

void Calculator::ClearAllClick() {
  // The reset comes first because it lowers ErrorShown; otherwise the ShowEntry at the end would
  // draw the error again.
  ResetCalculator();
  // A "0" in register 0 widens the clearing to names and axes. It is read before ClearValues
  // touches the registers.
  bool everything = Bay.Param(0) == "0";
  Bay.ClearValues();
  // The axis choice goes with its captions, so that a caption always shows the choice.
  if (everything) Bay.ClearNamesAndAxes();
  if (Hooks) Hooks->BayCleared(everything);
  FormulaHistory.clear();
  RefreshEntry();
  QuietMode = false;
  BackToEquals = true;
  IndicatorText.clear();
  ShowEntry();
}

void Calculator::ClearEntryClick() {
  // Only the entry goes; YValue, PendingOp and any waiting function stay, so 5 + 9, clear entry, 3
  // = gives 8.
  EntryText = "0";
  XValue = 0;
  PointEntered = ErrorShown = ArcOn = HypOn = false;
  // The typed exponent belongs to the entry too.
  ExponentSign = ExponentSignChoice::None;
  ExponentText.clear();
  ShowIndicator("");
  DigitCount = 0;
  BackToEquals = true;
  ShowEntry();
}

void Calculator::NotationClick(int index) {
  // Index 0 selects RPN and any other index ALG. In RPN the add key is disabled and the taller
  // Enter key takes its place, because Execute treats equals as addition there.
  AlgMode = index == 0 ? Notation::Rpn : Notation::Alg;
  const EqualsLayout& layout = AlgMode == Notation::Alg ? kEqualsAlg : kEqualsRpn;
  Key17Caption = layout.Caption;
  Key17Top = layout.Top;
  Key17Height = layout.Height;
  KeyEnabled[key::kAdd] = AlgMode == Notation::Alg;
  if (!QuietMode) BackToEquals = true;
}

void Calculator::AngleUnitClick(int index) {
  if (index < 0 || index > 2) return;
  // The number being typed stays on the display: it is taken as the value first.
  EntryClosed = true;
  CommitEntry();
  AngleUnitIndex = static_cast<AngleChoice>(index);
  // The three values must change together: ToRad and FromRad are inverses used by Trig, and
  // FullTurn is the same circle in the chosen unit, from which Trig finds the poles. The number
  // shown is not converted: 45 stays 45 in the new unit.
  switch (index) {
    case 0:
      ToRad = Pi / 180;
      FromRad = 180 / Pi;
      FullTurn = 360;
      break;
    case 1:
      ToRad = Pi / 200;
      FromRad = 200 / Pi;
      FullTurn = 400;
      break;
    default:
      ToRad = 1;
      FromRad = 1;
      FullTurn = 2 * Pi;
      break;
  }
  DigitCount = 0;
  RefreshEntry();
  if (!QuietMode) BackToEquals = true;
  ShowEntry();
}

void Calculator::SetDigitKeys() {
  // Keys 0, 1 and the point serve every base.
  for (int d = 2; d <= 15; ++d) {
    // In base 8 this enables digits 2 to 7 and disables 8, 9 and A to F; the loop therefore covers
    // the hex keys as well.
    KeyEnabled[static_cast<std::size_t>(key::DigitKey(d))] = d < NumberBase;
  }
}

void Calculator::NumBaseClick(int index) {
  if (index < 0 || index > 3) return;
  NumBaseIndex = static_cast<BaseChoice>(index);
  NumberBase = kBases[index];
  SetDigitKeys();
  // A typed exponent belongs to the number being converted: 3 Exp 5 is 300000 in any base.
  if (PreviousBase == 10 && !ExponentText.empty() && NumberBase != 10) {
    EntryText += "E" + ExponentText;
  }
  // PreviousBase tells which base the text is still written in, so it may only advance after the
  // conversion. Between two bases other than 10 the text goes through decimal: FF in base 16 is
  // 255 and then 377 in base 8. Choosing the same base again leaves the text as it is.
  if (PreviousBase == 10 && NumberBase != 10) {
    if (auto s = ToBaseString(EntryText, NumberBase)) {
      EntryText = *s;
    } else {
      ShowError();
    }
  } else if (PreviousBase != 10 && NumberBase == 10) {
    EntryText = DecimalText(FromBaseString(EntryText, PreviousBase));
  } else if (PreviousBase != NumberBase) {
    std::string decimal = DecimalText(FromBaseString(EntryText, PreviousBase));
    if (auto s = ToBaseString(decimal, NumberBase)) {
      EntryText = *s;
    } else {
      ShowError();
    }
  }
  // RefreshEntry uses the money format in base 10 only, so a change of base switches it off.
  CurRound = false;
  PreviousBase = NumberBase;
  ActiveBaseCaption = "Base " + std::to_string(NumberBase);
  ExponentSign = ExponentSignChoice::None;
  ExponentText.clear();
  // The converted text is a shown value: the next digit starts a new number.
  DigitCount = 0;
  if (!QuietMode) BackToEquals = true;
  ShowEntry();
}

void Calculator::CurRoundClick(bool checked) {
  BackToEquals = true;
  CurRound = checked;
  if (NumberBase != 10) {
    CurRound = false;
    return;
  }
  // The number being typed is shown in the new format rather than the previous value.
  EntryClosed = true;
  CommitEntry();
  DigitCount = 0;
  RefreshEntry();
  ShowEntry();
}

void Calculator::ReadoutDoubleClick() {
  // The segment colour decides which way to toggle. The background set by Start belongs to neither
  // state and is gone after the first double click.
  if (SegmentColor == LitColor) {
    SegmentColor = DimColor;
    DisplayBackColor = kBackDimmed;
    Dimmed = true;
  } else {
    SegmentColor = LitColor;
    DisplayBackColor = kBackLit;
    Dimmed = false;
  }
  ShowEntry();
}

void Calculator::BackspaceClick() {
  if (!QuietMode) BackToEquals = true;
  if (ErrorShown || DmsShown) return;
  if (ExponentSign != ExponentSignChoice::None && ExponentText.size() == 3) {
    // The exponent's digits shift back out to the right.
    ExponentText[2] = ExponentText[1];
    ExponentText[1] = '0';
  } else if (DigitCount > 0 && !EntryClosed && !EntryText.empty()) {
    // Removing the point lets EnterPoint add one again.
    if (EntryText.back() == '.') PointEntered = false;
    EntryText.pop_back();
    --DigitCount;
    // DigitCount counts the point but not a sign, and a leading "0." counts as one. Typing .5
    // gives "0.5" with a count of 2; two backspaces leave "0" with a count of 0, so the rest is
    // emptied here. A lone minus is emptied too, and DrawReadout shows empty text as "0.".
    bool digitsLeft = false;
    for (char c : EntryText) digitsLeft = digitsLeft || (c != '-' && c != ' ');
    if (!digitsLeft || DigitCount <= 0) {
      EntryText.clear();
      DigitCount = 0;
      PointEntered = false;
    }
  } else {
    return;
  }
  if (!QuietMode) ShowEntry();
}

void Calculator::PasteText(const std::string& text) {
  PasteText(text, PasteConventions);
}

void Calculator::PasteText(const std::string& text, const NumberConventions& conventions) {
  // The number conventions apply to decimal text only; in another base the text goes unchanged to
  // FromBaseString through CommitEntry.
  EntryText = NumberBase == 10 ? PastedNumberText(text, conventions) : text;
  DigitCount = 0;
  // The pasted text is read at once, also while an entry is open, and the display shows the
  // value it gave rather than the number from before the paste.
  EntryClosed = true;
  CommitEntry();
  if (!QuietMode) ShowEntry();
  BackToEquals = true;
}

void Calculator::DetachReadout(const Canvas* readout) {
  // DrawReadout paints through this pointer, so a canvas must be detached before it goes away. The
  // comparison keeps a late call for an old canvas from cutting off the one now in use.
  if (Readout == readout) Readout = nullptr;
}

void Calculator::RecallText(const std::string& text) {
  EntryText = text;
  if (!FormulaHistory.empty()) FormulaHistory += ' ';
  FormulaHistory += text;
  DigitCount = 0;
  // The text becomes XValue here only if the entry is already closed; otherwise it stays as the
  // entry until the next key that closes it.
  CommitEntry();
}

void Calculator::StepSlot(int delta) {
  SlotNumber = std::clamp(SlotNumber + delta, 1, kBaySize);
}

void Calculator::ShowSolution(const std::string& text) {
  // Nothing is drawn here; EndSolve formats XValue and shows it, or shows the error.
  EntryText = text;
  XValue = ReadNumber(EntryText);
}

void Calculator::EndSolve(bool failed) {
  if (failed) {
    ShowError();
  } else {
    RefreshEntry();
    ShowEntry();
  }
  DigitCount = 0;
  SolveActive = false;
}

void Calculator::BeginRange(bool twoAxes) {
  // Quiet mode stays on until EndRange, so each BeginRange needs its EndRange or the keys would go
  // on changing values without the display following.
  QuietMode = true;
  TwoAxisRange = twoAxes;
}

void Calculator::EndRange() {
  QuietMode = false;
  TwoAxisRange = false;
}

void Calculator::MarkReplayPrepared() {
  // Once set, RecallParam answers for the axis registers with the range point instead of the
  // stored text. The request is ignored while a solve is active.
  if (!SolveActive) ReplayPrepared = true;
}

void Calculator::SetRangePoint(double x, double y) {
  RangeX = ToSingle(x);
  RangeY = ToSingle(y);
}

// ---------------------------------------------------------------------------------------------
// Entry procedures

void Calculator::EnterCharacter(char c) {
  // A DigitCount of 0 means that the text shown is a finished value, so the character replaces it;
  // otherwise it extends the text, and characters beyond kDigitLimit are dropped. Methods that
  // produce a value set the count to 0 for this reason.
  if (DigitCount > 0) {
    if (DigitCount < kDigitLimit) {
      EntryText += c;
      ++DigitCount;
    }
  } else {
    EntryText.assign(1, c);
    DigitCount = 1;
    PointEntered = false;
  }
  EntryClosed = false;
}

void Calculator::EnterDigit(int d) {
  EnterCharacter(static_cast<char>('0' + d));
}

void Calculator::EnterZero() {
  EnterCharacter('0');
}

void Calculator::EnterHexDigit(int d) {
  if (NumberBase != 16) return;
  // The argument is the key index, not the digit's value: kHexA + 2 gives 'C'.
  EnterCharacter(static_cast<char>('A' + (d - key::kHexA)));
}

void Calculator::EnterPoint() {
  if (DigitCount == 0) {
    EntryText = "0.";
  } else if (!PointEntered && DigitCount < kDigitLimit) {
    EntryText += '.';
  }
  PointEntered = true;
  EntryClosed = false;
  ++DigitCount;
}

void Calculator::ExponentKey() {
  if (NumberBase != 10) return;
  // The key toggles. The first press opens a separate "+00" that CommitEntry later joins to the
  // mantissa; the second press abandons it.
  if (ExponentSign == ExponentSignChoice::None) {
    ExponentSign = ExponentSignChoice::Positive;
    ExponentText = "+00";
    return;
  }
  // The typed exponent is dropped; the mantissa stays the value shown.
  ExponentSign = ExponentSignChoice::None;
  ExponentText.clear();
  XValue = DisplayValue();
  DigitCount = 0;
  RefreshEntry();
}

void Calculator::EnterExponentDigit(int d) {
  // The last digit is taken before the text is rewritten, because it moves to the tens place. From
  // "+00", typing 1, 2, 3 gives "+01", "+12", "+23": the latest two digits count.
  char last = ExponentText.empty() ? '0' : ExponentText.back();
  ExponentText.resize(3);
  ExponentText[0] = ExponentSign == ExponentSignChoice::Negative ? '-' : '+';
  ExponentText[1] = last;
  ExponentText[2] = static_cast<char>('0' + d);
  EntryClosed = false;
}

void Calculator::ChangeSign() {
  if (ExponentSign != ExponentSignChoice::None) {
    const bool negative = ExponentSign == ExponentSignChoice::Positive;
    ExponentSign = negative ? ExponentSignChoice::Negative : ExponentSignChoice::Positive;
    if (!ExponentText.empty()) ExponentText[0] = negative ? '-' : '+';
  } else if (DigitCount > 0 && !EntryClosed) {
    // While a number is typed the sign goes on the typed text itself, so that its point and
    // trailing zeros stay and the next digits extend it: 1.0 +/- 5 is -1.05, not -15.
    if (!EntryText.empty() && EntryText.front() == '-') {
      EntryText.erase(0, 1);
    } else {
      EntryText.insert(0, 1, '-');
    }
    XValue = DisplayValue();
  } else {
    XValue = DisplayValue();
    // Subtracting twice the value turns zero into plain 0, where a unary minus would give a
    // negative zero.
    XValue = XValue - 2 * XValue;
    RefreshEntry();
  }
  EntryClosed = false;
}

void Calculator::RecallParam(int slot) {
  // During a prepared replay the axis registers stand for the current range point; the second axis
  // counts only when the range has two.
  if (ReplayPrepared && slot == Bay.XAxisParam()) {
    EntryText = SingleText(RangeX);
  } else if (ReplayPrepared && slot == Bay.YAxisParam() && TwoAxisRange) {
    EntryText = SingleText(RangeY);
  } else {
    EntryText = Bay.Param(slot);
  }
  DigitCount = 0;
  // The register's value is read at once, also while an entry is open.
  EntryClosed = true;
  CommitEntry();
  if (!QuietMode) BackToEquals = true;
}

void Calculator::ShowDms() {
  // The commit must come before the degrees text replaces the entry, since that text is never read
  // back: XValue stays the decimal value behind it. The view lasts until ResetCalculator lowers
  // DmsShown.
  CommitEntry();
  DmsShown = true;
  QuietMode = true;
  EntryText = ToDmsString(DecimalText(XValue));
  DigitCount = 0;
  ShowEntry();
}

// ---------------------------------------------------------------------------------------------
// Entry and display

double Calculator::DisplayValue() const {
  if (HoldsDms(EntryText)) return XValue;  // the view keeps the decimal value behind it
  if (NumberBase != 10) return FromBaseString(EntryText, NumberBase);
  return ReadNumber(EntryText);
}

void Calculator::CommitEntry() {
  // An open entry is left alone, so callers that need the value at once set EntryClosed first.
  if (!EntryClosed) return;
  // Text with a degree mark is only a view of XValue, so the value is kept and just the exponent
  // entry ends.
  if (HoldsDms(EntryText)) {
    ExponentText.clear();
    ExponentSign = ExponentSignChoice::None;
    return;
  }
  if (NumberBase != 10) {
    XValue = FromBaseString(EntryText, NumberBase);
    // The entry shows the value read, also while the degrees view is on: a recalled or pasted
    // text that is no number of the base is not left on the display.
    RefreshEntry();
    return;
  }
  // A mantissa "3" with the exponent "+05" is read as "3E+05", which is 300000.
  if (!ExponentText.empty()) {
    EntryText += 'E';
    EntryText += ExponentText;
  }
  double v = ReadNumber(EntryText);
  // The committed exponent ends exponent entry: digits after an operator start a new number.
  ExponentText.clear();
  ExponentSign = ExponentSignChoice::None;
  // A number that is not finite shows the error and leaves the earlier XValue in place. The
  // exponent is cleared above so that it is gone in this case too.
  if (!SetResult(v)) return;
  RefreshEntry();
}

void Calculator::RefreshEntry() {
  if (!std::isfinite(XValue)) {
    ShowError();
    return;
  }
  if (NumberBase == 10) {
    if (DmsShown) {
      EntryText = ToDmsString(DecimalText(XValue));
    } else if (CurRound) {
      EntryText = CurrencyFormat(XValue);
    } else {
      // The formatted text is kept for the last value, as this method runs several times per key.
      // The bytes are compared rather than the numbers because 0 and -0 are equal as numbers. Only
      // this general format is kept, since the text depends on XValue alone.
      if (!refreshedValid_ || std::memcmp(&refreshedValue_, &XValue, sizeof XValue) != 0) {
        char buf[kNumberTextMax];
        refreshedText_.assign(buf, GeneralFormatTo(buf, XValue, false));
        refreshedValue_ = XValue;
        refreshedValid_ = true;
      }
      EntryText = refreshedText_;
    }
    return;
  }
  // A value that the base cannot express shows the error and leaves EntryText as it was.
  if (auto s = ToBaseString(DecimalText(XValue), NumberBase)) {
    EntryText = *s;
  } else {
    ShowError();
  }
}

void Calculator::ShowEntry() {
  if (ErrorShown) {
    DrawReadout("Error");
    return;
  }
  // Only a closed entry is reformatted. A number being typed is drawn as it stands, so the
  // trailing zero of 1.0 is not lost between digits.
  if (EntryClosed && !DmsShown) RefreshEntry();
  if (ErrorShown) return;  // the refresh found a value the display cannot show
  DrawReadout(EntryText);
}

void Calculator::ShowIndicator(const std::string& text) {
  // Empty text also drops the hyp and arc prefixes, so a caller that still needs them must use
  // them before this call.
  if (text.empty()) {
    IndicatorText.clear();
    HypOn = false;
    ArcOn = false;
    return;
  }
  IndicatorText += ' ';
  IndicatorText += text;
}

void Calculator::ShowError() {
  // The flag keeps the error on the readout until ClearEntryClick or ResetCalculator lowers it.
  // EntryText is not changed, and the drawing happens in quiet mode too.
  ErrorShown = true;
  DrawReadout("Error");
}

void Calculator::ResetCalculator() {
  // Only state is reset; EntryText and the readout keep the old content until the caller refreshes
  // and draws, as ClearAllClick does.
  XValue = YValue = RepeatValue = 0;
  RepeatOp = kNoRepeat;
  ExponentSign = ExponentSignChoice::None;
  ExponentText.clear();
  DmsShown = PointEntered = EntryClosed = ErrorShown = false;
  PendingOp = kNoOperation;
  ParenDepth = 0;
  DigitCount = 0;
  PendingFunction = kNoFunction;
  IndicatorText.clear();
}

void Calculator::DrawReadout(const std::string& text) {
  std::string_view shown = text;
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  if (shown.empty()) shown = "0.";
  std::string_view typedExponent;
  // While an exponent is being typed it is drawn beside the mantissa, "3" and "+05" giving 3E+05,
  // unless the text already has an exponent of its own.
  if (ExponentSign != ExponentSignChoice::None && !ErrorShown && !HasExponentField(shown)) {
    typedExponent = ExponentText;
  }
  // The text drawn is recorded even when no canvas is attached.
  LastReadoutText.assign(shown);
  if (!typedExponent.empty()) {
    LastReadoutText += 'E';
    LastReadoutText += typedExponent;
  }
  if (Readout) {
    Readout->SetScale(0, 0, kReadoutWidthTwips / kReadoutUnitTwips, kReadoutHeightTwips);
    Readout->SetBackColor(DisplayBackColor);
    PaintReadout(*Readout, shown, typedExponent, SegmentColor);
  }
}

// ---------------------------------------------------------------------------------------------
// Operations

bool Calculator::SetResult(double v) {
  // Results pass through here so that an overflow or an undefined value, such as the power of a
  // negative base to 0.5, becomes an error and never reaches XValue.
  if (!std::isfinite(v)) {
    ShowError();
    return false;
  }
  XValue = v;
  return true;
}

void Calculator::Tail() {
  DigitCount = 0;
  RefreshEntry();
}

void Calculator::RunFunctionKey(int index) {
  // The one-number functions share a pattern: commit the entry, check the domain, replace XValue,
  // then Tail. YValue and PendingOp are not touched, so a waiting operation goes on with the new
  // value.
  switch (index) {
    case key::kReciprocal:
      CommitEntry();
      if (XValue == 0) {
        ShowError();
      } else {
        SetResult(1 / XValue);
      }
      Tail();
      break;
    case key::kSquareRoot:
      CommitEntry();
      if (XValue < 0) {
        ShowError();
      } else {
        SetResult(std::sqrt(XValue));
      }
      Tail();
      break;
    case key::kExpX:
      CommitEntry();
      SetResult(std::exp(XValue));
      Tail();
      break;
    case key::kLn:
      CommitEntry();
      if (XValue <= 0) {
        ShowError();
      } else {
        SetResult(std::log(XValue));
      }
      Tail();
      break;
    case key::kPercent:
      CommitEntry();
      SetResult(XValue / 100);
      Tail();
      break;
    case key::kFactorial: {
      CommitEntry();
      double n = XValue;
      // 170! is the largest factorial that a double can hold. For 0 and 1 the loop does not run
      // and the result is 1.
      if (!IsWhole(n) || n < 0 || n > 170) {
        ShowError();
      } else {
        double f = 1;
        for (int k = 2; k <= static_cast<int>(n); ++k) f *= k;
        SetResult(f);
      }
      Tail();
      break;
    }
    case key::kNot: {
      CommitEntry();
      if (auto a = RoundInt32(XValue)) {
        SetResult(static_cast<double>(~*a));
      } else {
        ShowError();
      }
      Tail();
      break;
    }
    case key::kHyp:
      // The test keeps a repeated press from adding the word again, because ShowIndicator appends.
      // Hyp and arc may both be on, and Trig then takes the inverse hyperbolic functions.
      if (!HypOn) {
        HypOn = true;
        ShowIndicator("hyp");
      }
      break;
    case key::kInv:
      if (!ArcOn) {
        ArcOn = true;
        ShowIndicator("arc");
      }
      break;
    case key::kDms:
      ShowDms();
      break;
    case key::kOpenParen:
      OpenParen();
      break;
    case key::kCloseParen:
      CloseParen();
      break;
    default:
      if (IsPrefixFunctionKey(index)) ArmPrefix(index);
      break;
  }
}

void Calculator::ArmPrefix(int index) {
  std::string name(KeyCaption(index));
  switch (index) {
    case key::kLog:
    case key::kPower:
      ShowIndicator("");
      ShowIndicator(name);
      CommitEntry();
      (index == key::kLog ? LogBase : PowerBase) = XValue;
      break;
    case key::kNcr:
    case key::kNpr: {
      ShowIndicator("");
      ShowIndicator(name);
      CommitEntry();
      auto n = IsWhole(XValue) ? RoundInt32(XValue) : std::nullopt;
      if (!n || *n < 0) {
        ShowError();
        // Leaving here means that no function is armed after an error.
        return;
      }
      (index == key::kNcr ? ChooseN : PermuteN) = *n;
      break;
    }
    default:  // the trigonometric keys take the number shown when they complete
      // The indicator is added to, not cleared, because clearing would drop the arc and hyp that
      // were pressed before this key.
      ShowIndicator(name);
      break;
  }
  PendingFunction = index;
  DigitCount = 0;
}

void Calculator::CompletePendingFunction() {
  // Runs on the first key after the argument that is neither an entry key nor an opening
  // parenthesis, ahead of any operator: 2 + 2 log 8 = first makes 3 of the logarithm and then adds
  // to 5.
  CommitEntry();
  int function = PendingFunction;
  double x = XValue;
  bool ok = true;
  double result = 0;
  switch (function) {
    case key::kLog:
      // Base 1 is refused because its logarithm is 0 and would be the divisor.
      if (x <= 0 || LogBase <= 0 || LogBase == 1) {
        ok = false;
      } else {
        result = std::log(x) / std::log(LogBase);
      }
      break;
    case key::kPower:
      result = std::pow(PowerBase, x);
      break;
    case key::kNpr:
    case key::kNcr: {
      auto r32 = IsWhole(x) ? RoundInt32(x) : std::nullopt;
      if (!r32 || *r32 < 0) {
        ok = false;
        break;
      }
      double n = function == key::kNcr ? ChooseN : PermuteN;
      double r = *r32;
      if (function == key::kNpr) {
        result = 1;
        // 5 and 2 give 5 * 4 = 20. When r exceeds n a factor reaches 0, which ends the loop with
        // the right result of 0; an overflow ends it as well and SetResult reports it.
        for (double k = 0; k < r && result != 0 && std::isfinite(result); ++k) result *= n - k;
      } else if (r > n) {
        result = 0;
      } else {
        // Multiplying and dividing in turn keeps every partial result a whole number and
        // far from overflow; the shorter side of the symmetry is enough.
        if (n - r < r) r = n - r;
        result = 1;
        for (double k = 1; k <= r && std::isfinite(result); ++k) {
          result = std::nearbyint(result * (n - k + 1) / k);
        }
      }
      break;
    }
    default:
      result = Trig(function, x, ok);
      break;
  }
  if (!ok) {
    ShowError();
  } else {
    SetResult(result);
  }
  // The indicator is cleared only now because Trig has just read ArcOn and HypOn, which this call
  // resets.
  ShowIndicator("");
  PendingFunction = kNoFunction;
  RefreshEntry();
  DigitCount = 0;
}

double Calculator::Trig(int index, double x, bool& ok) const {
  double v = x * ToRad;
  ok = true;
  // Trig itself changes no state: a value outside the domain clears ok, the returned 0 is
  // meaningless, and the caller shows the error.
  auto fail = [&ok] {
    ok = false;
    return 0.0;
  };
  double quarter = FullTurn / 4;
  double half = FullTurn / 2;
  if (ArcOn && HypOn) {
    switch (index) {
      case key::kSin:
        return std::log(v + std::sqrt(v * v + 1));
      case key::kCos:
        if (v < 1) return fail();
        return std::log(v + std::sqrt(v * v - 1));
      case key::kTan:
        if (std::fabs(v) >= 1) return fail();
        return std::log((1 + v) / (1 - v)) / 2;
      case key::kSec:
        if (v <= 0 || v > 1) return fail();
        return std::log((std::sqrt(1 - v * v) + 1) / v);
      case key::kCosec:
        if (v == 0) return fail();
        // The sign of v picks the valid root. For v = -1 the quotient is (1 - 1.414) / -1 = 0.414,
        // which has a logarithm; with a positive root it would be negative and have none.
        return std::log((Sgn(v) * std::sqrt(v * v + 1) + 1) / v);
      case key::kCotan:
        if (std::fabs(v) <= 1) return fail();
        return std::log((v + 1) / (v - 1)) / 2;
      default:
        return fail();
    }
  }
  if (ArcOn) {
    // The exact inverses in radians, converted to the current unit.
    switch (index) {
      case key::kSin:
        if (std::fabs(x) > 1) return fail();
        return std::asin(x) * FromRad;
      case key::kCos:
        if (std::fabs(x) > 1) return fail();
        return std::acos(x) * FromRad;
      case key::kTan:
        return std::atan(x) * FromRad;
      case key::kSec:
        if (std::fabs(x) < 1) return fail();
        return std::acos(1 / x) * FromRad;
      case key::kCosec:
        if (std::fabs(x) < 1) return fail();
        return std::asin(1 / x) * FromRad;
      case key::kCotan:
        // Subtracting from a quarter turn gives angles between 0 and a half turn: the inverse
        // cotangent of -1 is 135 degrees, not -45.
        return (std::numbers::pi / 2 - std::atan(x)) * FromRad;
      default:
        return fail();
    }
  }
  if (HypOn) {
    double ep = std::exp(v);
    double em = std::exp(-v);
    switch (index) {
      case key::kSin:
        return (ep - em) / 2;
      case key::kCos:
        return (ep + em) / 2;
      case key::kTan:
        return (ep - em) / (ep + em);
      case key::kSec:
        return 2 / (ep + em);
      case key::kCosec:
        // The two exponentials are equal at v = 0, where these functions have their pole.
        if (ep == em) return fail();
        return 2 / (ep - em);
      case key::kCotan:
        if (ep == em) return fail();
        return (ep + em) / (ep - em);
      default:
        return fail();
    }
  }
  // The poles, judged on the angle as typed in its unit.
  switch (index) {
    case key::kSin:
      return std::sin(v);
    case key::kCos:
      return std::cos(v);
    case key::kTan:
      // The rounded radian value of 90 degrees does not hit the pole exactly, so the tangent would
      // come out as a huge finite number instead of an error. Testing x in its own unit finds 90,
      // 270 or -90 exactly.
      if (IsMultiple(x, quarter, true)) return fail();
      return std::tan(v);
    case key::kSec:
      if (IsMultiple(x, quarter, true)) return fail();
      return 1 / std::cos(v);
    case key::kCotan:
      if (IsMultiple(x, half, false)) return fail();
      return 1 / std::tan(v);
    case key::kCosec:
      if (IsMultiple(x, half, false)) return fail();
      return 1 / std::sin(v);
    default:
      return fail();
  }
}

void Calculator::Execute(int code) {
  // Addition sits on a different key in each notation, equals in RPN and add in ALG. Codes that
  // match nothing below, such as function keys, do nothing.
  bool add = (code == key::kEquals && AlgMode == Notation::Rpn) || (code == key::kAdd && AlgMode == Notation::Alg);
  if (add || code == key::kSubtract || code == key::kMultiply || code == key::kDivide ||
      code == key::kMod || code == key::kAnd || code == key::kOr || code == key::kXor ||
      code == key::kEqv || code == key::kImp) {
    BinaryOperation(add ? key::kAdd : code);
  } else if (code == -1) {
    CommitEntry();
    YValue = XValue;
    DigitCount = 0;  // the next digit starts the second operand
  }
}

void Calculator::BinaryOperation(int code) {
  CommitEntry();
  // On the first run YValue is the left operand and XValue the right. On a repeated equals XValue
  // is the running result and YValue the stored operand, so ALG subtraction and division swap
  // sides: 10 - 3 = gives 7, and = again gives 7 - 3 = 4.
  bool first = RepeatOp == kNoRepeat;
  auto arm = [&](int op) {
    // Arming must come before SetResult, which overwrites the operand to be stored.
    RepeatValue = XValue;
    RepeatOp = op;
  };
  switch (code) {
    case key::kAdd:
      if (first) arm(AlgMode == Notation::Rpn ? key::kEquals : key::kAdd);
      SetResult(XValue + YValue);
      break;
    case key::kSubtract:
      if (first) {
        arm(key::kSubtract);
        SetResult(YValue - XValue);
      } else {
        SetResult(XValue - YValue);
      }
      break;
    case key::kMultiply:
      if (first) arm(key::kMultiply);
      SetResult(XValue * YValue);
      break;
    case key::kDivide: {
      // Only a zero divisor is an error: 0 / 5 is 0.
      bool algFirst = first && AlgMode == Notation::Alg;
      // In ALG, 12 / 4 = divides YValue by XValue and gives 3; the repeat has 3 in XValue and 4 in
      // YValue and gives 0.75. The divisor is checked before arming, so a failed division leaves
      // no new repeat.
      double divisor = algFirst ? XValue : YValue;
      if (divisor == 0) {
        ShowError();
        break;
      }
      if (first) arm(key::kDivide);
      SetResult(algFirst ? YValue / XValue : XValue / YValue);
      break;
    }
    case key::kMod: {
      auto y = RoundInt32(YValue);
      auto x = RoundInt32(XValue);
      if (!x || !y) {
        ShowError();
        break;
      }
      auto r = AlgMode == Notation::Alg ? ModSigned(*y, *x) : ModSigned(*x, *y);
      if (!r) {
        ShowError();
      } else {
        SetResult(*r);
      }
      break;
    }
    default: {
      // The bitwise operations work on 32-bit integers, and an operand without such a value is an
      // error. For 12 and 10, AND gives 8, OR 14, XOR 6, EQV -7 and IMP -5.
      auto a = RoundInt32(YValue);
      auto b = RoundInt32(XValue);
      if (!a || !b) {
        ShowError();
        break;
      }
      std::int32_t r = 0;
      switch (code) {
        case key::kAnd:
          r = *a & *b;
          break;
        case key::kOr:
          r = *a | *b;
          break;
        case key::kXor:
          r = *a ^ *b;
          break;
        case key::kEqv:
          r = ~(*a ^ *b);
          break;
        default:  // IMP
          r = ~*a | *b;
          break;
      }
      SetResult(r);
      break;
    }
  }
  // The result becomes the left operand of the next operator, so ALG works strictly from left to
  // right without precedence: 2 + 3 * 4 = is 20.
  YValue = XValue;
  Tail();
}

void Calculator::OpenParen() {
  if (ParenDepth >= kMaxParenDepth) {
    ShowError();
    return;
  }
  ShowIndicator("(");
  ++ParenDepth;
  // The depth is raised first, so the outermost parenthesis uses level 1. Each level keeps the
  // waiting function, the number shown and the waiting operation, and the inside then starts with
  // nothing pending.
  std::size_t level = static_cast<std::size_t>(ParenDepth);
  ParenFunction[level] = TakeWaitingFunction();
  ParenValue[level] = DisplayValue();
  YValue = 0;
  ParenOp[level] = AlgMode == Notation::Alg ? PendingOp : ExecOp;
  PendingOp = kNoOperation;
  DigitCount = 0;
  PointEntered = false;
}

namespace {

// What ALG entry can hold as its pending operation: a binary operator or the equals key.
bool CanPend(int op) {
  return op == key::kEquals || IsBinaryOperatorKey(op);
}

}  // namespace

void Calculator::CloseParen() {
  if (ParenDepth == 0) return;
  std::size_t level = static_cast<std::size_t>(ParenDepth);
  ShowIndicator("");
  // Muted because the DispatchKey call below presses a key that the user did not.
  HistoryMuted = true;
  DigitCount = 0;
  PointEntered = false;
  if (AlgMode == Notation::Alg) {
    EntryClosed = true;
    if (Readout && !QuietMode) {
      Readout->SetBackColor(DisplayBackColor);
      Readout->Clear();
    }
    // The number typed inside counts also when no operator is pending there: "( 3 )" is 3.
    CommitEntry();
    // Only an operator waits for the number inside; after an equals inside the calculation
    // there is complete, and pressing equals again would repeat it: ( 2 + 3 = ) is 5, not 8.
    if (IsBinaryOperatorKey(PendingOp)) DispatchKey(PendingOp);
    // The outer operation comes back with its left operand. In 2 * ( 3 + 4 ) = the inside leaves 7
    // in XValue, 2 returns to YValue and the multiplication to PendingOp, and the equals gives 14.
    YValue = ParenValue[level];
    // A level opened in RPN saved the key that was executing, which may be any key (a closing
    // parenthesis, say); only an operator can wait in ALG.
    PendingOp = CanPend(ParenOp[level]) ? ParenOp[level] : kNoOperation;
    RefreshEntry();
  } else {
    YValue = ParenValue[level];
  }
  --ParenDepth;
  HistoryMuted = false;
  // This comes last because the waiting function takes the completed inside as its argument: in
  // degrees, sin ( 30 + 60 ) is the sine of 90.
  ResumeWaitingFunction(ParenFunction[level]);
}

WaitingFunction Calculator::TakeWaitingFunction() {
  WaitingFunction w{PendingFunction, ArcOn, HypOn, 0};
  // The first argument is saved because the same function may be used inside and would overwrite
  // it: 2 power ( 3 power 2 ) sets PowerBase to 3 on the way and still gives 512.
  switch (PendingFunction) {
    case key::kLog:
      w.FirstArgument = LogBase;
      break;
    case key::kPower:
      w.FirstArgument = PowerBase;
      break;
    case key::kNcr:
      w.FirstArgument = ChooseN;
      break;
    case key::kNpr:
      w.FirstArgument = PermuteN;
      break;
    default:
      break;
  }
  PendingFunction = kNoFunction;
  // The prefixes belong to the waiting function, not to the keys inside the parenthesis.
  if (w.Function != kNoFunction) ArcOn = HypOn = false;
  return w;
}

void Calculator::ResumeWaitingFunction(const WaitingFunction& w) {
  // After an error inside the parenthesis the waiting function is dropped and not applied to a
  // leftover value.
  if (w.Function == kNoFunction || ErrorShown) return;
  PendingFunction = w.Function;
  ArcOn = w.Arc;
  HypOn = w.Hyp;
  switch (w.Function) {
    case key::kLog:
      LogBase = w.FirstArgument;
      break;
    case key::kPower:
      PowerBase = w.FirstArgument;
      break;
    case key::kNcr:
      // The cast is exact, since the value came from a 32-bit integer and a double holds each of
      // those without loss.
      ChooseN = static_cast<std::int32_t>(w.FirstArgument);
      break;
    case key::kNpr:
      PermuteN = static_cast<std::int32_t>(w.FirstArgument);
      break;
    default:
      break;
  }
  // CompletePendingFunction reads its argument through CommitEntry, which needs a closed entry.
  EntryClosed = true;
  CompletePendingFunction();
}

}  // namespace qrv
