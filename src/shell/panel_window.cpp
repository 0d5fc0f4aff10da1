#include "shell/panel_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <exception>
#include <new>

#include "shell/help_window.h"
#include "shell/toolkit/toolkit.h"

namespace qrv::shell {

namespace {

constexpr Color kKeyFace = Rgb(0x00, 0x00, 0x40);
constexpr Color kGrey = Rgb(0xC0, 0xC0, 0xC0);
// The Learn and Forget buttons and their panels as laid out.
constexpr Color kLearnLaidOut = Rgb(0x40, 0x40, 0x40);
constexpr Color kLearnBackLaidOut = Rgb(0x00, 0x80, 0x00);
constexpr Color kForgetLaidOut = Rgb(0x00, 0x00, 0x80);
constexpr Color kForgetBackLaidOut = Rgb(0x00, 0x00, 0x80);

// One key of the keypad: its panel (0 digits, 1 operators, 2 functions, 3 the bay), place,
// size and font; the name a screen reader speaks and the keys of the keyboard that press it
// ("" where only a click, or Space on the focused key, does).
struct KeyRow {
  int Panel;
  int Left, Top, Width, Height;
  const char* Face;
  double Size;
  bool Bold, Italic;
  const char* Name;
  const char* Keyboard;
};

constexpr int Row(int r) {
  return 120 + 240 * r;
}

// The keypad, by key index.
constexpr std::array<KeyRow, kKeyCount> kKeypad{{
    // Digit keys: three columns, six rows.
    {0, 120, 1320, 732, 252, "Arial", 9.6, true, false, "0", "0"},
    {0, 120, 1080, 372, 252, "Arial", 9.6, true, false, "1", "1"},
    {0, 480, 1080, 372, 252, "Arial", 9.6, true, false, "2", "2"},
    {0, 840, 1080, 372, 252, "Arial", 9.6, true, false, "3", "3"},
    {0, 120, 840, 372, 252, "Arial", 9.6, true, false, "4", "4"},
    {0, 480, 840, 372, 252, "Arial", 9.6, true, false, "5", "5"},
    {0, 840, 840, 372, 252, "Arial", 9.6, true, false, "6", "6"},
    {0, 120, 600, 372, 252, "Arial", 9.6, true, false, "7", "7"},
    {0, 480, 600, 372, 252, "Arial", 9.6, true, false, "8", "8"},
    {0, 840, 600, 372, 252, "Arial", 9.6, true, false, "9", "9"},
    {0, 120, 360, 372, 252, "Arial", 9.6, true, true, "hex digit A", "A in base 16"},
    {0, 480, 360, 372, 252, "Arial", 9.6, true, true, "hex digit B", "B in base 16"},
    {0, 840, 360, 372, 252, "Arial", 9.6, true, true, "hex digit C", "C in base 16"},
    {0, 120, 120, 372, 252, "Arial", 9.6, true, true, "hex digit D", "D in base 16"},
    {0, 480, 120, 372, 252, "Arial", 9.6, true, true, "hex digit E", "E in base 16"},
    {0, 840, 120, 372, 252, "Arial", 9.6, true, true, "hex digit F", "F in base 16"},
    {0, 840, 1320, 372, 252, "Arial", 9.6, true, false, "decimal point", "."},
    // Operator keys: left column 612 wide, right column 492 wide.
    {1, 120, 1560, 612, 492, "Arial", 7.8, true, false, "equals", "= (Enter is plus)"},
    {1, 120, Row(6), 612, 252, "Symbol", 9.6, true, false, "plus", "+ or Enter"},
    {1, 120, Row(5), 612, 252, "MT Symbol", 9.6, true, false, "minus", "-"},
    {1, 120, Row(4), 612, 252, "Arial", 9.6, true, false, "times", "*"},
    {1, 120, Row(3), 612, 252, "MT Symbol", 9.6, true, false, "divided by", "/"},
    {1, 720, Row(6), 492, 252, "MT Symbol", 9.6, true, false, "plus or minus", ""},
    // Function keys: three columns 612 wide.
    {2, 720, Row(2), 612, 252, "Arial", 7.8, false, false, "reciprocal", ""},
    {2, 720, Row(0), 612, 252, "MT Symbol", 7.8, false, false, "square root", ""},
    {2, 1320, Row(0), 612, 252, "Arial", 7.8, false, false, "sine", ""},
    {2, 120, Row(0), 612, 252, "Arial", 7.8, false, false, "logarithm to a base", ""},
    {2, 720, Row(1), 612, 252, "Arial", 7.8, false, false, "y to the power x", "^"},
    {2, 1320, Row(1), 612, 252, "Arial", 7.8, false, false, "cosine", ""},
    {2, 120, Row(1), 612, 252, "Arial", 7.8, false, false, "e to the power x", ""},
    {2, 720, Row(5), 612, 252, "Arial", 7.8, false, false, "degrees minutes seconds", ""},
    {2, 1320, Row(2), 612, 252, "Arial", 7.8, false, false, "tangent", ""},
    {1, 120, Row(0), 306, 252, "Arial", 7.8, true, false, "open parenthesis", "("},
    {1, 420, Row(0), 306, 252, "Arial", 7.8, true, false, "close parenthesis", ")"},
    {1, 120, Row(1), 612, 252, "Arial", 9.6, true, false, "percent", "%"},
    // The bay's recall keys, one a row.
    {3, 120, Row(0), 252, 260, "Small Fonts", 6, false, false, "recall parameter 1", ""},
    {3, 120, Row(1), 252, 260, "Small Fonts", 6, false, false, "recall parameter 2", ""},
    {3, 120, Row(2), 252, 260, "Small Fonts", 6, false, false, "recall parameter 3", ""},
    {3, 120, Row(3), 252, 260, "Small Fonts", 6, false, false, "recall parameter 4", ""},
    {3, 120, Row(4), 252, 260, "Small Fonts", 6, false, false, "recall parameter 5", ""},
    {3, 120, Row(5), 252, 260, "Small Fonts", 6, false, false, "recall parameter 6", ""},
    {3, 120, Row(6), 252, 260, "Small Fonts", 6, false, false, "recall parameter 7", ""},
    {1, 720, Row(7), 492, 252, "Arial", 7.8, false, false, "exponent", ""},
    {2, 120, Row(2), 612, 252, "Arial", 7.8, false, false, "natural logarithm", ""},
    {2, 120, Row(5), 612, 252, "Arial", 7.8, false, true, "hyperbolic", ""},
    {2, 120, Row(3), 612, 252, "Arial", 7.8, false, false, "factorial", "!"},
    {2, 720, Row(4), 612, 252, "Arial", 7.8, false, false, "combinations", ""},
    {2, 720, Row(3), 612, 252, "Arial", 7.8, false, false, "permutations", ""},
    {1, 720, Row(0), 492, 252, "Arial", 7.8, true, false, "bitwise and", ""},
    {1, 720, Row(1), 492, 252, "Arial", 7.8, true, false, "bitwise or", ""},
    {1, 720, Row(2), 492, 252, "Arial", 7.8, true, false, "bitwise exclusive or", ""},
    {1, 120, Row(2), 612, 252, "Arial", 7.8, true, false, "modulo", ""},
    {2, 1320, Row(3), 612, 252, "Arial", 7.8, false, false, "secant", ""},
    {2, 120, Row(4), 612, 252, "Arial", 7.8, false, true, "inverse", ""},
    {1, 720, Row(3), 492, 252, "Arial", 7.8, true, false, "bitwise equivalence", ""},
    {1, 720, Row(4), 492, 252, "Arial", 7.8, true, false, "bitwise implication", ""},
    {1, 720, Row(5), 492, 252, "Arial", 7.8, false, false, "bitwise not", ""},
    {2, 1320, Row(4), 612, 252, "Arial", 7.8, false, false, "cotangent", ""},
    {2, 1320, Row(5), 612, 252, "Arial", 7.8, false, false, "cosecant", ""},
}};

// The characters the keyboard adds to the key map for keys it leaves without one.
struct CharKey {
  char Character;
  int Key;
};
constexpr std::array<CharKey, 6> kExtraCharacters{{
    {'=', key::kEquals},
    {'^', key::kPower},
    {'(', key::kOpenParen},
    {')', key::kCloseParen},
    {'%', key::kPercent},
    {'!', key::kFactorial},
}};

// A tooltip: what the control does and how the keyboard reaches it.
QString Tip(const QString& name, const QString& keyboard) {
  QString tip = name;
  if (!tip.isEmpty()) tip[0] = tip[0].toUpper();
  return keyboard.isEmpty() ? tip + " (Tab to it, then Space)"
                            : tip + " (keyboard: " + keyboard + ")";
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

Panel3D* NewPanel(QWidget* parent, int l, int t, int w, int h, Color face = kGrey) {
  auto* p = new Panel3D(parent);
  p->SetFace(face);
  Place(p, l, t, w, h);
  return p;
}

template <class B>
B* NewButton(QWidget* parent, const QString& caption, int l, int t, int w, int h,
             std::optional<Color> face, const char* fontFace, double size, bool bold = false,
             bool italic = false) {
  auto* b = new B(caption, parent);
  if (face) b->SetFace(*face);
  b->setFont(MakeFont(fontFace, size, bold, italic));
  Place(b, l, t, w, h);
  return b;
}

QLineEdit* NewTextBox(QWidget* parent, int l, int t, int w, int h, std::optional<Color> face,
                      std::optional<Color> text, const char* fontFace, double size, bool bold) {
  auto* e = new QLineEdit(parent);
  SetColors(e, face, text);
  e->setFont(MakeFont(fontFace, size, bold));
  e->setTextMargins(0, 0, 0, 0);
  e->setContentsMargins(0, 0, 0, 0);
  Place(e, l, t, w, h);
  return e;
}

LabelButton* NewLabel(QWidget* parent, const QString& text, int l, int t, int w, int h,
                      const char* fontFace, double size, bool bold = false) {
  auto* label = new LabelButton(text, parent);
  label->SetTransparent(Rgb(0, 0, 0));
  label->setFont(MakeFont(fontFace, size, bold));
  Place(label, l, t, w, h);
  return label;
}

void SetTextIfChanged(QLineEdit* e, const std::string& text) {
  const QString t = Q(text);
  if (e->text() == t) return;
  e->setText(t);
  // Stored names are blank-padded fields: show their start, not the blanks at their end.
  if (!e->hasFocus()) e->setCursorPosition(0);
}

// The symbol face draws its minus as a true minus sign, wider than a hyphen.
QString SymbolCaption(const QString& caption, const char* face) {
  const std::string f = face;
  if ((f == "MT Symbol" || f == "Symbol") && caption == "-") return QString(QChar(0x2212));
  return caption;
}

}  // namespace

PanelWindow::PanelWindow(Panel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      panel_(panel),
      calc_(panel.Calc),
      startLearnLook_(panel.LearnLook),
      startForgetLook_(panel.ForgetLook) {
  OnOffSwitch = [] { QApplication::quit(); };
  setWindowTitle("Velmora Quorvance 4");
  setObjectName("Panel");
  setFont(MakeFont("Arial", 7.8, true));
  setFixedSize(TwipsRect(0, 0, 7716, 5304).size());
  move(TwipsRect(672, 1032, 0, 0).topLeft());
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(kGrey));
  pal.setColor(QPalette::WindowText, ToQColor(Rgb(0x80, 0x80, 0x80)));
  setPalette(pal);
  setAutoFillBackground(true);
  Build();
  Wire();
  calc_.SetReadout(&readout_->Canvas());
  // Sees the mouse presses on this window's controls while the window is not active.
  qApp->installEventFilter(this);
}

PanelWindow::~PanelWindow() {
  if (readout_) calc_.DetachReadout(&readout_->Canvas());
}

void PanelWindow::Build() {
  // Controls directly on the window, in the order they stack.
  offSwitch_ = NewPanel(this, 80, 80, 132, 612, Rgb(0xFF, 0, 0));
  offSwitch_->setObjectName("OffSwitch");
  offSwitch_->SetBevel(2);

  auto* panel17 = NewPanel(this, 240, 80, 6492, 520);
  indicator_ = new PictureBox(panel17);
  Place(indicator_, 0, 0, 732, 504);
  readout_ = new PictureBox(panel17);
  Place(readout_, 720, 0, 5808, 504);
  for (PictureBox* box : {indicator_, readout_}) {
    box->Canvas().Resize(box->size());
    box->Canvas().SetBackColor(calc_.DisplayBackColor);
  }
  readout_->Canvas().SetForeColor(Rgb(0x80, 0xFF, 0x80));
  // The segments are drawn two pixels wide, as the display was designed.
  readout_->Canvas().SetPenWidth(2);
  indicator_->Canvas().SetForeColor(Rgb(0xFF, 0xFF, 0x00));
  indicator_->Canvas().SetFont(FontSettings{"Arial", 9, true, false, false});

  panelMinimize_ = NewPanel(this, 7500, 80, 132, 612, Rgb(0, 0, 0xFF));
  panelMinimize_->setObjectName("PanelMinimize");
  panelMinimize_->SetBevel(2);

  auto* panel10 = NewPanel(this, 6840, 100, 612, 516, Rgb(0xFF, 0, 0));
  solve_ = NewButton<PushButton>(panel10, "Solve", 36, 36, 540, 444, kKeyFace, "Arial", 7.8, true);

  learnBack_ = NewPanel(this, 240, 600, 744, 396, kLearnBackLaidOut);
  learn_ =
      NewButton<Button3D>(learnBack_, "Learn", 60, 60, 620, 290, kLearnLaidOut, "Arial", 7.8, true);
  forgetBack_ = NewPanel(this, 960, 600, 732, 396, kForgetBackLaidOut);
  forget_ = NewButton<Button3D>(forgetBack_, "Forget", 60, 60, 620, 290, kForgetLaidOut, "Arial",
                                7.8, true);

  auto* panel6 = NewPanel(this, 1680, 600, 5772, 420);
  panel6->setFont(MakeFont("Arial", 7.8));
  panel6->SetCaption("FORMULA  ", Qt::AlignRight);
  calcList_ = new QComboBox(panel6);
  calcList_->setEditable(true);  // the name of a formula being learned is typed here
  calcList_->setInsertPolicy(QComboBox::NoInsert);
  // No completion while typing: what the field shows is the name a Save stores.
  calcList_->setCompleter(nullptr);
  calcList_->setMaxVisibleItems(20);
  SetColors(calcList_, Rgb(0, 0x80, 0x80), Rgb(0, 0, 0));
  calcList_->setFont(MakeFont("Arial", 7.8));
  Place(calcList_, 60, 60, 4752, 288);

  auto* bay = NewPanel(this, 240, 1000, 7212, 2000);
  keyPanels_[3] = bay;
  BuildBay(bay);

  auto* panel8 = NewPanel(this, 240, 3000, 2532, 1212, Rgb(0xE0, 0xE0, 0xE0));
  panel8->setFont(MakeFont("Small Fonts", 5.4));
  auto* panel9 = NewPanel(panel8, 60, 60, 2418, 624);
  memoryValue_ = NewTextBox(panel9, 60, 60, 2280, 260, {}, {}, "Arial", 7.2, true);
  memory_ = new QComboBox(panel9);
  memory_->setEditable(true);
  memory_->setInsertPolicy(QComboBox::NoInsert);
  memory_->setCompleter(nullptr);  // the name typed is the name added
  SetColors(memory_, Rgb(0x80, 0x80, 0x80), Rgb(0xFF, 0xFF, 0xFF));
  memory_->setFont(MakeFont("Small Fonts", 6));
  Place(memory_, 60, 300, 2280, 252);
  auto* label4 = NewLabel(panel8, "MEMORY ", 1800, 684, 612, 132, "Small Fonts", 6);
  label4->SetColors(Rgb(0xE0, 0xE0, 0xE0), Rgb(0, 0, 0));
  auto* panel15 = NewPanel(panel8, 60, 816, 2420, 336);
  memoryAdd_ = NewButton<PushButton>(panel15, "Add", 36, 36, 500, 252, {}, "Small Fonts", 6);
  memoryDelete_ = NewButton<PushButton>(panel15, "Delete", 540, 36, 500, 252, {}, "Small Fonts", 6);
  spin1_ = new SpinButton(Qt::Horizontal, panel15);
  Place(spin1_, 1040, 36, 504, 252);
  memSlot_ = NewButton<Button3D>(panel15, "M1", 1540, 36, 350, 252, Rgb(0, 0, 0xFF), "Arial", 7.8);
  memoryRecall_ =
      NewButton<PushButton>(panel15, "Recall", 1870, 36, 504, 252, {}, "Small Fonts", 6);

  auto* panel5 = NewPanel(this, 2760, 3000, 1332, 492);
  backspace_ = NewButton<PushButton>(panel5, kLeftArrow, 120, 120, 372, 252, {}, "MT Symbol", 7.8,
                                     true, true);
  clearEntry_ =
      NewButton<Button3D>(panel5, "CE", 480, 120, 372, 252, Rgb(0xFF, 0, 0), "Small Fonts", 6);
  clearAll_ =
      NewButton<Button3D>(panel5, "C", 840, 120, 372, 252, Rgb(0xFF, 0, 0), "Arial", 10.8, true);

  keyPanels_[0] = NewPanel(this, 2760, 3480, 1312, 1692);
  keyPanels_[1] = NewPanel(this, 4080, 3000, 1332, 2172);
  keyPanels_[2] = NewPanel(this, 5400, 3000, 2052, 1692);
  for (int i = 0; i < kKeyCount; ++i) {
    const KeyRow& k = kKeypad[static_cast<std::size_t>(i)];
    const QString caption = SymbolCaption(Q(std::string(KeyCaption(i))), k.Face);
    auto* key = NewButton<PushButton>(
        keyPanels_[k.Panel], caption, k.Left, k.Top, k.Width, k.Height,
        i <= 34 ? std::optional<Color>(kKeyFace) : std::nullopt, k.Face, k.Size, k.Bold, k.Italic);
    key->setObjectName(QStringLiteral("Button%1").arg(i));
    key->KeyHandler = [this, key](QKeyEvent* e) { KeyPressed(key, e); };
    Describe(key, k.Name, Tip(k.Name, k.Keyboard));
    keys_[i] = key;
  }
  keys_[key::kEquals]->SetDefault(true);
  keys_[key::kEquals]->raise();  // in its RPN shape it covers key 18

  auto* formulaStep = NewPanel(this, 240, 4200, 2532, 400);
  formulaStep->setFont(MakeFont("Arial", 9.6, true));
  formulaHistory_ = new QPlainTextEdit(formulaStep);
  formulaHistory_->setFont(MakeFont("Small Fonts", 6));
  formulaHistory_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  formulaHistory_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  formulaHistory_->document()->setDocumentMargin(1);
  Place(formulaHistory_, 60, 60, 2400, 260);

  auto* panel7 = NewPanel(this, 240, 4560, 1812, 412);
  showChart_ =
      NewButton<PushButton>(panel7, "Chart", 30, 30, 576, 336, kKeyFace, "Arial", 7.8, true);
  showTable_ =
      NewButton<PushButton>(panel7, "Table", 600, 36, 576, 336, kKeyFace, "Arial", 7.8, true);
  showPlotter_ =
      NewButton<PushButton>(panel7, "Plotter", 1160, 36, 600, 336, kKeyFace, "Arial", 7.8, true);

  auto* panel12 = NewPanel(this, 2040, 4560, 720, 612);
  editCut_ =
      NewButton<PushButton>(panel12, "Cut", 30, 30, 646, 280, Rgb(0x40, 0x40, 0x40), "Arial", 7.8);
  editPaste_ = NewButton<PushButton>(panel12, "Paste", 36, 300, 646, 280, Rgb(0x40, 0x40, 0x40),
                                     "Arial", 7.8);

  static const char* const kBases[] = {"16", "10", "8", "2"};
  for (int i = 0; i < 4; ++i) {
    numBase_[i] = NewButton<Button3D>(this, kBases[i], 5400 + 360 * i, 4680, 372, 252,
                                      Rgb(0, 0, 0xFF), "Arial", 7.8);
    numBase_[i]->setCheckable(true);
  }
  activeBase_ = NewLabel(this, "Base 10", 6840, 4680, 620, 252, "Arial", 7.8, true);
  activeBase_->SetColors(Rgb(0x40, 0x40, 0x40), Rgb(0xFF, 0xFF, 0xFF));
  activeBase_->setAlignment(Qt::AlignCenter);

  auto* panel4 = NewPanel(this, 240, 4940, 1800, 220);
  curRound_ = new Check3D("$.00", panel4);
  curRound_->setFont(MakeFont("Small Fonts", 6));
  Place(curRound_, 50, 10, 460, 192);
  notation_[0] = new Option3D("RPN", panel4);
  Place(notation_[0], 660, 10, 480, 192);
  notation_[1] = new Option3D("ALG", panel4);
  Place(notation_[1], 1200, 10, 480, 192);
  static const char* const kUnits[] = {"Deg", "Grad", "Rad"};
  static const int kUnitLeft[] = {5460, 5980, 6500}, kUnitWidth[] = {520, 492, 492};
  for (int i = 0; i < 3; ++i) {
    angleUnit_[i] = new Option3D(kUnits[i], this);
    Place(angleUnit_[i], kUnitLeft[i], 4940, kUnitWidth[i], 192);
  }
  for (Option3D* o : {notation_[0], notation_[1], angleUnit_[0], angleUnit_[1], angleUnit_[2]})
    o->setFont(MakeFont("Small Fonts", 6));
  // Each row of options is its own group: left to the parent alone, the angle units on the
  // window would also take in the notation options inside Panel3D4 and never let go of them.
  auto* notationGroup = new QButtonGroup(this);
  for (Option3D* o : notation_) notationGroup->addButton(o);
  auto* angleGroup = new QButtonGroup(this);
  for (Option3D* o : angleUnit_) angleGroup->addButton(o);
  notation_[1]->setChecked(true);
  angleUnit_[0]->setChecked(true);

  showAbout_ = NewButton<Button3D>(this, "About", 6960, 4920, 492, 252, Rgb(0x80, 0x80, 0x80),
                                   "Small Fonts", 6);
  DescribeControls();
}

void PanelWindow::DescribeControls() {
  Describe(offSwitch_, "off", "Off: ends the program");
  Describe(panelMinimize_, "minimize", "Minimizes the calculator");
  SetAccessibleRole(offSwitch_, QAccessible::Button);
  SetAccessibleRole(panelMinimize_, QAccessible::Button);
  Describe(readout_, "display");
  SetAccessibleRole(readout_, QAccessible::StaticText);
  Describe(indicator_, "status line");
  SetAccessibleRole(indicator_, QAccessible::StaticText);
  Describe(solve_, "solve", Tip("solve the chosen formula", ""));
  learn_->setToolTip(Tip("learn a formula from the keys pressed, or save it", ""));
  forget_->setToolTip(Tip("forget the chosen formula, or abort the learning", ""));
  Describe(calcList_, "formula list", "The formulas: choose one, or type a new formula's name");
  Describe(memory_, "memory list", "The named constants: choose one, or type a new name");
  Describe(calcList_->lineEdit(), "formula name");
  Describe(memory_->lineEdit(), "constant name");
  Describe(memoryValue_, "constant value", "The value of the chosen constant");
  Describe(memoryAdd_, "add constant", Tip("add the display to the constants", ""));
  Describe(memoryDelete_, "delete constant", Tip("delete the chosen constant", ""));
  Describe(memoryRecall_, "recall constant", Tip("recall the chosen constant to the display", ""));
  Describe(spin1_, "choose the parameter for the constant");
  Describe(backspace_, "backspace", Tip("take back the last digit", "Backspace"));
  Describe(clearEntry_, "clear entry", Tip("clear entry", "Delete or c"));
  Describe(clearAll_, "clear all", Tip("clear all", "Escape or C"));
  Describe(formulaHistory_, "tape", "The keys pressed since Clear All");
  Describe(showChart_, "show chart", Tip("chart the chosen formula over the x range", ""));
  Describe(showTable_, "show table",
           Tip("tabulate the chosen formula over the x and y ranges", ""));
  Describe(showPlotter_, "show plotter", Tip("open the plotter", ""));
  Describe(editCut_, "copy the display", Tip("copy the display", "Ctrl+C or Ctrl+Insert"));
  Describe(editPaste_, "paste into the display", Tip("paste a number", "Ctrl+V or Shift+Insert"));
  static const char* const kBaseNames[] = {"base 16", "base 10", "base 8", "base 2"};
  for (int i = 0; i < 4; ++i) Describe(numBase_[i], kBaseNames[i], Tip(kBaseNames[i], ""));
  Describe(curRound_, "money format", Tip("show the display as money, two decimals", ""));
  Describe(notation_[0], "reverse Polish notation", Tip("RPN entry: the big key is Enter", ""));
  Describe(notation_[1], "algebraic notation", Tip("ALG entry: the big key is equals", ""));
  static const char* const kUnitNames[] = {"degrees", "grads", "radians"};
  for (int i = 0; i < 3; ++i) Describe(angleUnit_[i], kUnitNames[i], Tip(kUnitNames[i], ""));
  Describe(showAbout_, "about", Tip("about the program", ""));
}

void PanelWindow::BuildBay(Panel3D* bay) {
  for (int k = 0; k < kBaySize; ++k) {
    const int top = 120 + 240 * k;
    paramText_[k] = NewTextBox(bay, 360, top, 3252, 260, {}, Rgb(0, 0, 0xC0), "Arial", 7.2, false);
    param_[k] = NewTextBox(bay, 3600, top, 1332, 260, Rgb(0, 0xFF, 0xFF), {}, "Arial", 7.2, true);
    storeBank_[k] = NewButton<PushButton>(bay, kDoubleLeftArrow, 4920, top, 372, 260, {},
                                          "MT Symbol", 7.8, true);
    axisSelect_[k] = NewButton<PushButton>(bay, "---", 5280, top, 492, 260, kKeyFace,
                                           "Times New Roman", 7.8, false, true);
    paramTo_[k] = NewTextBox(bay, 5760, top, 1332, 260, Rgb(0xFF, 0xFF, 0), {}, "Arial", 7.2, true);
    param_[k]->setText("0");
    paramTo_[k]->setText("0");
    const QString n = QString::number(k + 1);
    Describe(paramText_[k], "parameter " + n + " name");
    Describe(param_[k], "parameter " + n + " value");
    Describe(paramTo_[k], "parameter " + n + " range to");
    Describe(storeBank_[k], "store the display in register " + n,
             Tip("store the display in register " + n, ""));
    Describe(axisSelect_[k], "axis of parameter " + n,
             "Axis of parameter " + n +
                 ": left click or Space marks x, right click or Shift+Space marks y");
  }
  auto caption = [bay](const QString& text, int left, int top, int width) {
    auto* l = NewLabel(bay, text, left, top, width, 132, "Arial", 5.4);
    l->SetColors(kGrey, Rgb(0, 0, 0));
    return l;
  };
  caption("PARAMETER BAY", 360, 1830, 3252);
  caption("RANGE FROM", 3840, 1830, 852);
  caption("RANGE TO", 6240, 1836, 612);
  // The arrows are taller than their caption line; they keep its middle.
  for (int left : {3600, 6960}) {
    auto* arrow = NewLabel(bay, kUpArrow, left, 1830 - 60, left == 3600 ? 252 : 132, 252,
                           "MT Symbol", 9.6, true);
    arrow->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Describe(arrow, "arrow up to the boxes above");
  }
}

void PanelWindow::Wire() {
  using C = Calculator;
  using P = Panel;
  // A click forwarded to a handler, with the values that say which control of a row it was.
  auto onClick = [this](QAbstractButton* b, auto handler, auto... values) {
    connect(b, &QAbstractButton::clicked, this,
            [this, handler, values...] { Handle(handler, values...); });
  };
  for (int i = 0; i < kKeyCount; ++i) onClick(keys_[i], &C::DispatchKey, i);
  onClick(clearAll_, &C::ClearAllClick);
  onClick(clearEntry_, &C::ClearEntryClick);
  onClick(backspace_, &C::BackspaceClick);
  for (int i = 0; i < 2; ++i) onClick(notation_[i], &C::NotationClick, i);
  for (int i = 0; i < 3; ++i) onClick(angleUnit_[i], &C::AngleUnitClick, i);
  for (int i = 0; i < 4; ++i) onClick(numBase_[i], &C::NumBaseClick, i);
  connect(curRound_, &QAbstractButton::clicked, this,
          [this](bool checked) { Handle(&C::CurRoundClick, checked); });
  connect(readout_, &PictureBox::doubleClicked, this, [this] { Handle(&C::ReadoutDoubleClick); });
  connect(indicator_, &PictureBox::doubleClicked, this, [this] { Handle(&C::ReadoutDoubleClick); });
  onClick(editPaste_, &P::EditPasteClick);
  onClick(editCut_, &P::EditCutClick);
  onClick(memoryAdd_, &P::MemoryAddClick);
  onClick(memoryDelete_, &P::MemoryDeleteClick);
  onClick(memoryRecall_, &P::MemoryRecallClick);
  onClick(memSlot_, &P::MemSlotClick);
  connect(spin1_, &SpinButton::spinUp, this, [this] { Handle(&P::Spin1Up); });
  connect(spin1_, &SpinButton::spinDown, this, [this] { Handle(&P::Spin1Down); });
  onClick(solve_, &P::SolveClick);
  onClick(learn_, &P::LearnClick);
  onClick(forget_, &P::ForgetClick);
  for (int k = 0; k < kBaySize; ++k) {
    onClick(storeBank_[k], &P::StoreBankClick, k);
    connect(axisSelect_[k], &PushButton::mouseButtonPressed, this,
            [this, k](int button, int) { Handle(&P::AxisSelectMouseDown, k, button); });
    axisSelect_[k]->KeyHandler = [this, k](QKeyEvent* e) { AxisKeyPressed(k, e); };
  }
  // A list's choice is the state its handler reads.
  connect(memory_, &QComboBox::activated, this, [this](int index) {
    panel_.MemoryIndex = index;
    panel_.MemoryText = memory_->itemText(index).toStdString();
    Handle(&P::MemoryClick);
  });
  connect(memory_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    panel_.MemoryText = t.toStdString();
    panel_.MemoryIndex = -1;  // typed text selects no entry
  });
  connect(memoryValue_, &QLineEdit::textEdited, this,
          [this](const QString& t) { panel_.MemoryValueText = t.toStdString(); });
  connect(calcList_, &QComboBox::activated, this, [this](int index) {
    panel_.CalcListIndex = index;
    Handle(&P::CalcListClick);
  });
  connect(calcList_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& t) { panel_.CalcListText = t.toStdString(); });
  // The controls that open or close windows call the start-up's hooks.
  auto onHook = [this](auto* control, auto signal, std::function<void()> PanelWindow::*hook) {
    connect(control, signal, this, [this, hook] {
      if (this->*hook) (this->*hook)();
    });
  };
  onHook(offSwitch_, &Panel3D::clicked, &PanelWindow::OnOffSwitch);
  connect(panelMinimize_, &Panel3D::clicked, this, [this] { showMinimized(); });
  onHook(showAbout_, &QAbstractButton::clicked, &PanelWindow::OnShowAbout);
  onHook(showChart_, &QAbstractButton::clicked, &PanelWindow::OnShowChart);
  onHook(showTable_, &QAbstractButton::clicked, &PanelWindow::OnShowTable);
  // Key 17 takes the focus before the plotter opens.
  connect(showPlotter_, &QAbstractButton::clicked, this, &PanelWindow::FocusEquals);
  onHook(showPlotter_, &QAbstractButton::clicked, &PanelWindow::OnShowPlotter);
  // The text boxes are the user's: what is typed there is the state the handlers read.
  for (int k = 0; k < kBaySize; ++k) {
    connect(param_[k], &QLineEdit::textEdited, this,
            [this, k](const QString& t) { calc_.Bay.SetParam(k, t.toStdString()); });
    connect(paramTo_[k], &QLineEdit::textEdited, this,
            [this, k](const QString& t) { calc_.Bay.SetParamTo(k, t.toStdString()); });
    connect(paramText_[k], &QLineEdit::textEdited, this,
            [this, k](const QString& t) { calc_.Bay.SetParamText(k, t.toStdString()); });
  }
  connect(formulaHistory_, &QPlainTextEdit::textChanged, this, [this] {
    const std::string t = formulaHistory_->toPlainText().toStdString();
    if (t != calc_.FormulaHistory) calc_.SetTape(t);
  });
  // Enter in a text box presses the equals/Enter key, once.
  std::vector<QLineEdit*> boxes{memoryValue_};
  for (int k = 0; k < kBaySize; ++k)
    boxes.insert(boxes.end(), {param_[k], paramTo_[k], paramText_[k]});
  for (QLineEdit* box : boxes)
    connect(box, &QLineEdit::returnPressed, keys_[key::kEquals], &QAbstractButton::click);
  AddShortcuts();
}

void PanelWindow::AddShortcuts() {
  // Window-wide keys; a text box keeps its own Delete, Ctrl+C and Ctrl+V.
  const std::pair<QKeySequence, QAbstractButton*> keys[] = {
      {QKeySequence(Qt::Key_Escape), clearAll_},
      {QKeySequence(Qt::Key_Delete), clearEntry_},
      {QKeySequence(Qt::CTRL | Qt::Key_C), editCut_},
      {QKeySequence(Qt::CTRL | Qt::Key_Insert), editCut_},
      {QKeySequence(Qt::CTRL | Qt::Key_V), editPaste_},
      {QKeySequence(Qt::SHIFT | Qt::Key_Insert), editPaste_},
  };
  for (const auto& [sequence, button] : keys)
    connect(new QShortcut(sequence, this), &QShortcut::activated, button, &QAbstractButton::click);
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          &PanelWindow::ShowHelp);
}

void PanelWindow::ShowHelp() {
  if (!help_) help_ = OpenHelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void PanelWindow::Load(const DataFolders& folders) {
  calc_.SetReadout(&readout_->Canvas());
  Guarded([&] { panel_.Load(folders); });
  Mirror();
  FocusEquals();
}

void PanelWindow::AxisKeyPressed(int k, QKeyEvent* e) {
  // The keyboard's click on an axis button: Space or Enter as the left button, Shift+Space or
  // the menu key as the right one.
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  int button = 0;
  if ((e->key() == Qt::Key_Space && !shift) || IsEnterKey(e)) button = 1;
  if ((e->key() == Qt::Key_Space && shift) || e->key() == Qt::Key_Menu ||
      (e->key() == Qt::Key_F10 && shift))
    button = 2;
  if (button != 0 && !e->isAutoRepeat()) Handle(&Panel::AxisSelectMouseDown, k, button);
}

void PanelWindow::Guarded(const std::function<void()>& handler) {
  // Nothing a handler meets (a file beyond the memory, say) may end the window: what failed
  // is told, and the window goes on with what it holds.
  std::string what;
  try {
    handler();
    return;
  } catch (const std::bad_alloc&) {
    what = "There was not enough memory for this action.";
  } catch (const std::exception& e) {
    what = std::string("This action could not be completed: ") + e.what() + ".";
  }
  if (panel_.host) {
    ConvRequest request;
    request.Message = what;
    request.Caption = kMessageCaption;
    request.Buttons = {"OK"};
    panel_.host->Converse(request);
  }
}

void PanelWindow::KeyPressed(PushButton* key, QKeyEvent* e) {
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Space presses the focused key. Key 17 holds the focus between keystrokes as the keypad's
  // typing target, and there a typed space is ignored, as the key map has it.
  if (e->key() == Qt::Key_Space && plain && key != keys_[key::kEquals]) {
    if (!e->isAutoRepeat()) key->click();
    return;
  }
  int ch = -1;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    ch = 13;
  } else if (e->key() == Qt::Key_Backspace) {
    ch = 8;
  } else {
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() < 128 && text[0].unicode() >= 32)
      ch = text[0].unicode();
  }
  if (ch < 0) return;
  for (const CharKey& extra : kExtraCharacters) {
    if (extra.Character != ch) continue;
    if (calc_.KeyEnabled[static_cast<std::size_t>(extra.Key)])
      Handle(&Calculator::DispatchKey, extra.Key);
    return;
  }
  Handle(&Calculator::MapKey, ch);
}

void PanelWindow::FocusEquals() {
  keys_[key::kEquals]->setFocus(Qt::OtherFocusReason);
}

void PanelWindow::DrawIndicator() {
  if (drawnIndicator_ == calc_.IndicatorText && drawnIndicatorBack_ == calc_.DisplayBackColor)
    return;
  QImageCanvas& c = indicator_->Canvas();
  if (c.BackColor() != calc_.DisplayBackColor)
    c.SetBackColor(calc_.DisplayBackColor);
  else
    c.Clear();
  c.CurrentX = 0;
  c.CurrentY = 0;
  if (!calc_.IndicatorText.empty()) c.Print(calc_.IndicatorText);
  drawnIndicator_ = calc_.IndicatorText;
  drawnIndicatorBack_ = calc_.DisplayBackColor;
}

void PanelWindow::Mirror() {
  for (int i = 0; i < kKeyCount; ++i) keys_[i]->setEnabled(calc_.KeyEnabled[i]);
  PushButton* equals = keys_[key::kEquals];
  equals->setText(Q(calc_.Key17Caption));
  equals->setGeometry(TwipsRect(120, calc_.Key17Top, 612, calc_.Key17Height));
  notation_[calc_.AlgMode == 0 ? 0 : 1]->setChecked(true);
  if (calc_.AngleUnitIndex >= 0 && calc_.AngleUnitIndex < 3)
    angleUnit_[calc_.AngleUnitIndex]->setChecked(true);
  for (int i = 0; i < 4; ++i) numBase_[i]->setChecked(i == calc_.NumBaseIndex);
  curRound_->setChecked(calc_.CurRound);
  activeBase_->setText(Q(calc_.ActiveBaseCaption));
  memSlot_->setText(Q(panel_.MemSlotCaption));
  SetTextIfChanged(memoryValue_, panel_.MemoryValueText);
  // Until learn mode first changes them, the two buttons keep the colours they were laid out
  // with; the idle look of a save or an abort applies from then on.
  if (!looksTaken_ && (panel_.LearnMode || !(panel_.LearnLook == startLearnLook_) ||
                       !(panel_.ForgetLook == startForgetLook_)))
    looksTaken_ = true;
  learn_->setText(Q(panel_.LearnLook.Caption));
  learn_->SetFace(looksTaken_ ? panel_.LearnLook.ButtonColor : kLearnLaidOut);
  learnBack_->SetFace(looksTaken_ ? panel_.LearnLook.BackColor : kLearnBackLaidOut);
  forget_->setText(Q(panel_.ForgetLook.Caption));
  forget_->SetFace(looksTaken_ ? panel_.ForgetLook.ButtonColor : kForgetLaidOut);
  forgetBack_->SetFace(looksTaken_ ? panel_.ForgetLook.BackColor : kForgetBackLaidOut);
  MirrorLists();
  for (int k = 0; k < kBaySize; ++k) {
    SetTextIfChanged(param_[k], calc_.Bay.Param(k));
    SetTextIfChanged(paramTo_[k], calc_.Bay.ParamTo(k));
    SetTextIfChanged(paramText_[k], calc_.Bay.ParamText(k));
    axisSelect_[k]->setText(Q(calc_.Bay.AxisCaption(k)));
  }
  const QString tape = Q(calc_.FormulaHistory);
  if (formulaHistory_->toPlainText() != tape) {
    formulaHistory_->setPlainText(tape);
    formulaHistory_->verticalScrollBar()->setValue(formulaHistory_->verticalScrollBar()->maximum());
  }
  DrawIndicator();
  MirrorSpoken();
}

void PanelWindow::MirrorSpoken() {
  // The display as a reader says it: the number shown, "0" for the empty entry's "0.".
  QString shown = Q(calc_.LastReadoutText);
  if (shown.endsWith('.') && shown.size() > 1) shown.chop(1);
  SetShownText(readout_, shown);
  const QString status = Q(calc_.IndicatorText).trimmed();
  SetShownText(indicator_, status);
  // The focus comes back to key 17 after every key, so its description carries the display:
  // a reader speaks the focused control's description as it changes.
  PushButton* equals = keys_[key::kEquals];
  const QString equalsName = calc_.AlgMode == 0 ? "enter" : "equals";
  if (equals->accessibleName() != equalsName)
    Describe(equals, equalsName,
             Tip(equalsName, calc_.AlgMode == 0 ? "Enter or =" : "= (Enter is plus)"));
  SetSpokenDescription(equals, "display " + shown + (status.isEmpty() ? QString() : ", " + status));
  for (int k = 0; k < kBaySize; ++k) {
    const std::string& caption = calc_.Bay.AxisCaption(k);
    SetSpokenDescription(axisSelect_[k], caption == "x >>"   ? "x axis"
                                         : caption == "y >>" ? "y axis"
                                                             : "no axis");
    SetSpokenDescription(param_[k], Q(calc_.Bay.ParamText(k)).trimmed());
  }
  SetSpokenName(memSlot_, "send the constant to parameter " + QString::number(calc_.SlotNumber));
}

void PanelWindow::MirrorLists() {
  const QSignalBlocker blockFormulas(calcList_);
  if (shownFormulas_ != panel_.CalcListItems) {
    calcList_->clear();
    for (const std::string& item : panel_.CalcListItems) calcList_->addItem(Q(item));
    shownFormulas_ = panel_.CalcListItems;
  }
  if (calcList_->currentIndex() != panel_.CalcListIndex)
    calcList_->setCurrentIndex(panel_.CalcListIndex);
  if (calcList_->currentText() != Q(panel_.CalcListText))
    calcList_->setEditText(Q(panel_.CalcListText));

  const QSignalBlocker blockConstants(memory_);
  std::vector<std::string> names;
  names.reserve(panel_.Constants.size());
  for (const ConstantRecord& c : panel_.Constants) names.push_back(c.Name);
  if (shownConstants_ != names) {
    memory_->clear();
    for (const std::string& name : names) memory_->addItem(Q(name));
    shownConstants_ = names;
  }
  if (memory_->currentIndex() != panel_.MemoryIndex) memory_->setCurrentIndex(panel_.MemoryIndex);
  if (memory_->currentText() != Q(panel_.MemoryText)) memory_->setEditText(Q(panel_.MemoryText));
}

void PanelWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The two decorative shapes behind everything: Shape1 filled, Shape2's outline over it.
  const QRect shape1 = TwipsRect(0, -120, 7692, 5412);
  p.fillRect(shape1, ToQColor(kGrey));
  p.setPen(QPen(ToQColor(Rgb(0x80, 0x80, 0x80)), 1));
  p.drawRect(shape1.adjusted(0, 0, -1, -1));
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(TwipsRect(0, 0, 7680, 5568).adjusted(0, 0, -1, -1));
}

void PanelWindow::closeEvent(QCloseEvent* e) {
  // The window manager's close does what the off switch does.
  e->ignore();
  if (OnOffSwitch) OnOffSwitch();
}

bool PanelWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The window was activated by a click into one of its boxes: the click's focus stands, as
    // the user meant to type there. Every other activation gives key 17 the focus.
    QWidget* clicked = pressedWhileInactive_.data();
    pressedWhileInactive_.clear();
    QWidget* focus = focusWidget();  // where the focus goes back to in this window
    const bool keep = clicked && focus && (focus == clicked || focus->isAncestorOf(clicked));
    if (!keep) keys_[key::kEquals]->setFocus(Qt::ActiveWindowFocusReason);
  }
  return QWidget::event(e);
}

bool PanelWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !isActiveWindow()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == this) pressedWhileInactive_ = w;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace qrv::shell
