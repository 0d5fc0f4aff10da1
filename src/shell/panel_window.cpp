/*
 * Draws the calculator's main window and joins its controls to the calculator and the panel logic.
 * The constructor makes the controls from tables, connects them to handlers and hands the
 * calculator the canvas of its display. From then on data runs two ways: user edits are copied
 * into the logic's state and clicks call its handlers, and Mirror copies that state back into the
 * controls, including what a screen reader is told. Widgets are not the source of truth, so a new
 * piece of state needs both directions. Load then starts the logic and reads the data files.
 */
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
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>

#include "shell/help_window.h"
#include "toolkit/control_table.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {

namespace {

// The dark face of keys 0 to 34, of Solve, Chart, Table and Plotter, and of the axis buttons.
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
  // Index into keyPanels_. Panels 0, 1 and 2 are walked key by key for the Tab order, while the
  // bay's keys, on 3, are placed there with their rows.
  int Panel;
  // In twips from the panel's top left corner, not the window's.
  int Left, Top, Width, Height;
  const char* Face;
  double Size;
  bool Bold, Italic;
  const char* Name;
  const char* Keyboard;
};

// Top of keypad row r in twips: rows are 240 apart below a margin of 120, so Row(0) is 120 and
// Row(6) is 1560. Keys are 252 or more high, so a key reaches a little into the row below.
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
// KeyPressed looks here before the key map, and a character found here does not go on to it, so an
// entry would override a mapping of the same character.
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
  // With no keyboard text, "sine" becomes "Sine (Tab to it, then Space)"; with one, "plus" becomes
  // "Plus (keyboard: + or Enter)". AddAccelerators finds and rewrites these exact wordings, so a
  // change here has to be made there too.
  QString tip = name;
  if (!tip.isEmpty()) tip[0] = tip[0].toUpper();
  return keyboard.isEmpty() ? tip + " (Tab to it, then Space)"
                            : tip + " (keyboard: " + keyboard + ")";
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Place takes twips, so the numbers here are layout units. The parent owns the panel, as with the
// other widgets built in this file.
Panel3D* NewPanel(QWidget* parent, int l, int t, int w, int h, Color face = kGrey) {
  auto* p = new Panel3D(parent);
  p->SetFace(face);
  Place(p, l, t, w, h);
  return p;
}

// B is a button class made from a caption and a parent and having SetFace. Without a face the
// class keeps its own colour. The font is set in either case, so fontFace must name one.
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

void SetTextIfChanged(QLineEdit* e, const std::string& text) {
  const QString t = Q(text);
  // setText moves the cursor and drops the selection, so an unchanged text is left alone;
  // otherwise each Mirror would disturb a box the user is typing in. setText does not emit
  // textEdited, so this does not feed back into the handlers Wire connects.
  if (e->text() == t) return;
  e->setText(t);
  // Stored names are blank-padded fields: show their start, not the blanks at their end.
  if (!e->hasFocus()) e->setCursorPosition(0);
}

// The symbol face draws its minus as a true minus sign, wider than a hyphen.
QString SymbolCaption(const QString& caption, const char* face) {
  // Turned into a string so that == compares the characters; on the two const char pointers it
  // would compare addresses.
  const std::string f = face;
  if ((f == "MT Symbol" || f == "Symbol") && caption == "-") return QString(QChar(0x2212));
  return caption;
}

}  // namespace

// The order matters: Build makes the widgets that Wire connects, and readout_ has to exist before
// its canvas goes to the calculator. The two start looks are copies taken now, for Mirror to tell
// when learn mode has first changed a button.
PanelWindow::PanelWindow(Panel& panel, QWidget* parent)
    : QWidget(parent, FrameFlags(Qt::Window, Qt::MSWindowsFixedSizeDialogHint)),
      panel_(panel),
      calc_(panel.Calc),
      startLearnLook_(panel.LearnLook),
      startForgetLook_(panel.ForgetLook) {
  // The default ends the application. Being a plain member, the hook can be replaced by whoever
  // starts the window, and a click reads it afresh.
  OnOffSwitch = [] { QApplication::quit(); };
  setWindowTitle("Velmora Quorvance 4");
  setObjectName("Panel");
  setFont(MakeFont("Arial", 7.8, true));
  // 7716 by 5304 twips, at 1440 to the inch, is about 5.36 by 3.68 inches. The size is fixed
  // because the controls are placed at fixed positions, with no layout to move them.
  setFixedSize(TwipsRect(0, 0, 7716, 5304).size());
  RefuseMaximise(this);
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
  // The calculator is held by reference and not owned, so it must let go of a canvas that is about
  // to be destroyed with its picture box.
  if (readout_) calc_.DetachReadout(&readout_->Canvas());
  // The widgets outlive this part of the window by a moment: a focus leaving the formula box
  // as they go (which "activates" its text) must reach no handler of a window that is gone.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// A row of a control table: what it builds, where the made control goes, the panel it sits on
// and the name it gives that panel for the rows after it, its place, caption, colours and font,
// and what a reader and a tooltip say of it.
struct ControlRow {
  enum class Kind {
    Panel,    // bevelled panel
    Push,     // push button
    Push3D,   // 3-D push button
    TextBox,  // its caption is the box's first text
    Label,    // caption on its face colour, or transparent
    Symbol,   // one glyph, centred in its box
    Check,    // 3-D check box
    Option,   // 3-D option button
    Picture,  // picture box
    List,     // editable list: no completion, nothing typed is inserted
    Spin,     // horizontal spin button
    Tape,     // the key tape
    Bay,      // the parameter bay's rows, here
    Keypad,   // the keypad, here
  };
  // The panels controls sit on, by name.
  enum Holder : std::uint8_t {
    kOnWindow,
    kOnDisplay,
    kOnSolve,
    kOnLearn,
    kOnForget,
    kOnFormula,
    kOnBay,
    kOnMemory,
    kOnMemoryBoxes,
    kOnMemoryKeys,
    kOnClear,
    kOnDigits,
    kOnOperators,
    kOnFunctions,
    kOnTape,
    kOnWindows,
    kOnClipboard,
    kOnModes,
    // The number of real holders, used as the size of Build's array. kOnNone has the same value
    // and is therefore not a valid index: it may stand in Names, where Build tests for it, but not
    // in On.
    kOnCount,
    kOnNone = kOnCount,
  };

  Kind What;
  // Stores the finished widget in a member of the window. `row` picks the element where the member
  // is an array filled row by row, as in the bay; Build passes 0.
  void (*Into)(PanelWindow&, int row, QWidget* made);  // nullptr: the control needs no name
  // The holder in On must have been named by an earlier row, because Build looks it up while going
  // down the table; otherwise the control would be made without a parent.
  Holder On, Names;
  // Twips, measured from the panel in On. Bay and Keypad rows leave them at 0, since their
  // builders place the controls.
  double Left, Top, Width, Height;
  const char* Caption;  // UTF-8
  // Empty means the default: grey for a panel, otherwise left to the control. A label's Text
  // counts only together with a Face.
  std::optional<Color> Face, Text;
  const char* Font;  // nullptr: the parent's
  double Size;
  bool Bold, Italic;
  const char* Name;      // spoken name; nullptr: the caption is the name
  const char* Does;      // tooltip
  const char* Keyboard;  // the keys that reach it; nullptr: the tooltip is Does alone
};

namespace {

// A text of a bay column, with %1 standing for the row's number.
QString Numbered(const char* text, int number) {
  // QString::arg warns when the text has no place marker, so a plain text is returned as it is.
  // "parameter %1 value" with 3 gives "parameter 3 value".
  const QString t = QString::fromUtf8(text);
  return t.contains("%1") ? t.arg(number) : t;
}

}  // namespace

// Walks the table from top to bottom, making each control on the panel its row names, storing it,
// and remembering it as a holder if others sit on it. The order of the rows carries meaning: a
// parent has to come before its children, and the Keypad row after the four key panels it fills.
void PanelWindow::Build() {
  using W = PanelWindow;
  using Kind = ControlRow::Kind;
  using enum ControlRow::Holder;
  // clang-format off
  // Every control of the window, in the order it is made (the order they stack and Tab visits
  // them). Places in twips on the row's panel; a missing face or text colour is the default.
  static const ControlRow kControls[] = {
    // kind          into                      on              names           left  top   width height caption      face                   text                   font           size  bold   italic spoken name                              tooltip                                                   keyboard
    {Kind::Panel,   Put<&W::offSwitch_>,      kOnWindow,      kOnNone,        80,   80,   132,  612,   "",          Rgb(0xFF, 0, 0),       {},                    nullptr,       0,    false, false, "off",                                   "Off: ends the program",                                  nullptr},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnDisplay,     240,  80,   6492, 520,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Picture, Put<&W::indicator_>,      kOnDisplay,     kOnNone,        0,    0,    732,  504,   "",          {},                    {},                    nullptr,       0,    false, false, "status line",                           nullptr,                                                  ""},
    {Kind::Picture, Put<&W::readout_>,        kOnDisplay,     kOnNone,        720,  0,    5808, 504,   "",          {},                    {},                    nullptr,       0,    false, false, "display",                               nullptr,                                                  ""},
    {Kind::Panel,   Put<&W::panelMinimize_>,  kOnWindow,      kOnNone,        7500, 80,   132,  612,   "",          Rgb(0, 0, 0xFF),       {},                    nullptr,       0,    false, false, "minimize",                              "Minimizes the calculator",                               nullptr},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnSolve,       6840, 100,  612,  516,   "",          Rgb(0xFF, 0, 0),       {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push,    Put<&W::solve_>,          kOnSolve,       kOnNone,        36,   36,   540,  444,   "Solve",     kKeyFace,              {},                    "Arial",       7.8,  true,  false, "solve",                                 "solve the chosen formula",                               ""},
    {Kind::Panel,   Put<&W::learnBack_>,      kOnWindow,      kOnLearn,       240,  600,  744,  396,   "",          kLearnBackLaidOut,     {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push3D,  Put<&W::learn_>,          kOnLearn,       kOnNone,        60,   60,   620,  290,   "Learn",     kLearnLaidOut,         {},                    "Arial",       7.8,  true,  false, nullptr,                                 "learn a formula from the keys pressed, or save it",      ""},
    {Kind::Panel,   Put<&W::forgetBack_>,     kOnWindow,      kOnForget,      960,  600,  732,  396,   "",          kForgetBackLaidOut,    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push3D,  Put<&W::forget_>,         kOnForget,      kOnNone,        60,   60,   620,  290,   "Forget",    kForgetLaidOut,        {},                    "Arial",       7.8,  true,  false, nullptr,                                 "forget the chosen formula, or abort the learning",       ""},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnFormula,     1680, 600,  5772, 420,   "FORMULA  ", {},                    {},                    "Arial",       7.8,  false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::List,    Put<&W::calcList_>,       kOnFormula,     kOnNone,        60,   60,   4752, 288,   "",          Rgb(0, 0x80, 0x80),    Rgb(0, 0, 0),          "Arial",       7.8,  false, false, "formula list",                          "The formulas: choose one, or type a new formula's name", nullptr},
    {Kind::Panel,   PutAt<&W::keyPanels_, 3>, kOnWindow,      kOnBay,         240,  1000, 7212, 2000,  "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Bay,     nullptr,                  kOnBay,         kOnNone,        0,    0,    0,    0,     "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnMemory,      240,  3000, 2532, 1212,  "",          Rgb(0xE0, 0xE0, 0xE0), {},                    "Small Fonts", 5.4,  false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   nullptr,                  kOnMemory,      kOnMemoryBoxes, 60,   60,   2418, 624,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::TextBox, Put<&W::memoryValue_>,    kOnMemoryBoxes, kOnNone,        60,   60,   2280, 260,   "",          {},                    {},                    "Arial",       7.2,  true,  false, "constant value",                        "The constant's value: a chosen constant shows it, Add stores what is typed here", nullptr},
    {Kind::List,    Put<&W::memory_>,         kOnMemoryBoxes, kOnNone,        60,   300,  2280, 252,   "",          Rgb(0x80, 0x80, 0x80), Rgb(0xFF, 0xFF, 0xFF), "Small Fonts", 6,    false, false, "memory list",                           "The named constants: choose one, or type the name Add gives the value box",    nullptr},
    {Kind::Label,   nullptr,                  kOnMemory,      kOnNone,        1800, 684,  612,  132,   "MEMORY ",   Rgb(0xE0, 0xE0, 0xE0), Rgb(0, 0, 0),          "Small Fonts", 6,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   nullptr,                  kOnMemory,      kOnMemoryKeys,  60,   816,  2420, 336,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push,    Put<&W::memoryAdd_>,      kOnMemoryKeys,  kOnNone,        36,   36,   500,  252,   "Add",       {},                    {},                    "Small Fonts", 6,    false, false, "add constant",                          "add the value box as a constant named by the memory field", ""},
    {Kind::Push,    Put<&W::memoryDelete_>,   kOnMemoryKeys,  kOnNone,        540,  36,   500,  252,   "Delete",    {},                    {},                    "Small Fonts", 6,    false, false, "delete constant",                       "delete the chosen constant",                             ""},
    {Kind::Spin,    Put<&W::spin1_>,          kOnMemoryKeys,  kOnNone,        1040, 36,   504,  252,   "",          {},                    {},                    nullptr,       0,    false, false, "parameter for the constant",            "choose the parameter the M key sends the chosen constant to", "Tab to it, then the arrow keys"},
    {Kind::Push3D,  Put<&W::memSlot_>,        kOnMemoryKeys,  kOnNone,        1540, 36,   350,  252,   "M1",        Rgb(0, 0, 0xFF),       {},                    "Arial",       7.8,  false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push,    Put<&W::memoryRecall_>,   kOnMemoryKeys,  kOnNone,        1870, 36,   504,  252,   "Recall",    {},                    {},                    "Small Fonts", 6,    false, false, "recall constant",                       "recall the chosen constant to the display",              ""},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnClear,       2760, 3000, 1332, 492,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push,    Put<&W::backspace_>,      kOnClear,       kOnNone,        120,  120,  372,  252,   "\u2190",    {},                    {},                    "MT Symbol",   7.8,  true,  true,  "backspace",                             "take back the last digit",                               "Backspace"},
    {Kind::Push3D,  Put<&W::clearEntry_>,     kOnClear,       kOnNone,        480,  120,  372,  252,   "CE",        Rgb(0xFF, 0, 0),       {},                    "Small Fonts", 6,    false, false, "clear entry",                           "clear entry",                                            "Delete or c"},
    {Kind::Push3D,  Put<&W::clearAll_>,       kOnClear,       kOnNone,        840,  120,  372,  252,   "C",         Rgb(0xFF, 0, 0),       {},                    "Arial",       10.8, true,  false, "clear all",                             "clear all",                                              "Escape or C"},
    {Kind::Panel,   PutAt<&W::keyPanels_, 0>, kOnWindow,      kOnDigits,      2760, 3480, 1312, 1692,  "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   PutAt<&W::keyPanels_, 1>, kOnWindow,      kOnOperators,   4080, 3000, 1332, 2172,  "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   PutAt<&W::keyPanels_, 2>, kOnWindow,      kOnFunctions,   5400, 3000, 2052, 1692,  "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Keypad,  nullptr,                  kOnWindow,      kOnNone,        0,    0,    0,    0,     "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnTape,        240,  4200, 2532, 400,   "",          {},                    {},                    "Arial",       9.6,  true,  false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Tape,    Put<&W::formulaHistory_>, kOnTape,        kOnNone,        60,   60,   2400, 260,   "",          {},                    {},                    "Small Fonts", 6,    false, false, "tape",                                  "The keys pressed since Clear All",                       nullptr},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnWindows,     240,  4560, 1812, 412,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push,    Put<&W::showChart_>,      kOnWindows,     kOnNone,        30,   30,   576,  336,   "Chart",     kKeyFace,              {},                    "Arial",       7.8,  true,  false, "show chart",                            "chart the chosen formula over the x range",              ""},
    {Kind::Push,    Put<&W::showTable_>,      kOnWindows,     kOnNone,        600,  36,   576,  336,   "Table",     kKeyFace,              {},                    "Arial",       7.8,  true,  false, "show table",                            "tabulate the chosen formula over the x and y ranges",    ""},
    {Kind::Push,    Put<&W::showPlotter_>,    kOnWindows,     kOnNone,        1160, 36,   600,  336,   "Plotter",   kKeyFace,              {},                    "Arial",       7.8,  true,  false, "show plotter",                          "open the plotter",                                       ""},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnClipboard,   2040, 4560, 720,  612,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Push,    Put<&W::editCut_>,        kOnClipboard,   kOnNone,        30,   30,   646,  280,   "Cut",       Rgb(0x40, 0x40, 0x40), {},                    "Arial",       7.8,  false, false, "copy the display",                      "copy the display",                                       "Ctrl+C or Ctrl+Insert"},
    {Kind::Push,    Put<&W::editPaste_>,      kOnClipboard,   kOnNone,        36,   300,  646,  280,   "Paste",     Rgb(0x40, 0x40, 0x40), {},                    "Arial",       7.8,  false, false, "paste into the display",                "paste a number",                                         "Ctrl+V or Shift+Insert"},
    {Kind::Push3D,  PutAt<&W::numBase_, 0>,   kOnWindow,      kOnNone,        5400, 4680, 372,  252,   "16",        Rgb(0, 0, 0xFF),       {},                    "Arial",       7.8,  false, false, "base 16",                               "base 16",                                                ""},
    {Kind::Push3D,  PutAt<&W::numBase_, 1>,   kOnWindow,      kOnNone,        5760, 4680, 372,  252,   "10",        Rgb(0, 0, 0xFF),       {},                    "Arial",       7.8,  false, false, "base 10",                               "base 10",                                                ""},
    {Kind::Push3D,  PutAt<&W::numBase_, 2>,   kOnWindow,      kOnNone,        6120, 4680, 372,  252,   "8",         Rgb(0, 0, 0xFF),       {},                    "Arial",       7.8,  false, false, "base 8",                                "base 8",                                                 ""},
    {Kind::Push3D,  PutAt<&W::numBase_, 3>,   kOnWindow,      kOnNone,        6480, 4680, 372,  252,   "2",         Rgb(0, 0, 0xFF),       {},                    "Arial",       7.8,  false, false, "base 2",                                "base 2",                                                 ""},
    {Kind::Label,   Put<&W::activeBase_>,     kOnWindow,      kOnNone,        6840, 4680, 620,  252,   "Base 10",   Rgb(0x40, 0x40, 0x40), Rgb(0xFF, 0xFF, 0xFF), "Arial",       7.8,  true,  false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Panel,   nullptr,                  kOnWindow,      kOnModes,       240,  4940, 1800, 220,   "",          {},                    {},                    nullptr,       0,    false, false, nullptr,                                 nullptr,                                                  ""},
    {Kind::Check,   Put<&W::curRound_>,       kOnModes,       kOnNone,        50,   10,   460,  192,   "$.00",      {},                    {},                    "Small Fonts", 6,    false, false, "money format",                          "show the display as money, two decimals",                ""},
    {Kind::Option,  PutAt<&W::notation_, 0>,  kOnModes,       kOnNone,        660,  10,   480,  192,   "RPN",       {},                    {},                    "Small Fonts", 6,    false, false, "reverse Polish notation",               "RPN entry: the big key is Enter",                        ""},
    {Kind::Option,  PutAt<&W::notation_, 1>,  kOnModes,       kOnNone,        1200, 10,   480,  192,   "ALG",       {},                    {},                    "Small Fonts", 6,    false, false, "algebraic notation",                    "ALG entry: the big key is equals",                       ""},
    {Kind::Option,  PutAt<&W::angleUnit_, 0>, kOnWindow,      kOnNone,        5460, 4940, 520,  192,   "Deg",       {},                    {},                    "Small Fonts", 6,    false, false, "degrees",                               "degrees",                                                ""},
    {Kind::Option,  PutAt<&W::angleUnit_, 1>, kOnWindow,      kOnNone,        5980, 4940, 492,  192,   "Grad",      {},                    {},                    "Small Fonts", 6,    false, false, "grads",                                 "grads",                                                  ""},
    {Kind::Option,  PutAt<&W::angleUnit_, 2>, kOnWindow,      kOnNone,        6500, 4940, 492,  192,   "Rad",       {},                    {},                    "Small Fonts", 6,    false, false, "radians",                               "radians",                                                ""},
    {Kind::Push3D,  Put<&W::showAbout_>,      kOnWindow,      kOnNone,        6960, 4920, 492,  252,   "About",     Rgb(0x80, 0x80, 0x80), {},                    "Small Fonts", 6,    false, false, "about",                                 "about the program",                                      ""},
  };
  // clang-format on
  std::array<QWidget*, ControlRow::kOnCount> on{};  // clang 14 finds no `using enum` name here
  on[kOnWindow] = this;
  for (const ControlRow& row : kControls) {
    QWidget* made = MakeControl(row, on[row.On]);
    if (row.Into) row.Into(*this, 0, made);
    if (row.Names != kOnNone) on[row.Names] = made;
  }
  // Last, because it sets up named members and chains the Tab order through them, keys and bay
  // included.
  Finish();
}

// Turns one table row into a widget of its kind, then gives it its spoken name and tooltip.
// `number` is the number shown in the texts, one more than the bay row's index; it matters only
// for texts with %1. The fields a kind does not use are ignored: a Picture or Spin row needs no
// font, for instance.
QWidget* PanelWindow::MakeControl(const ControlRow& r, QWidget* parent, int number) {
  using Kind = ControlRow::Kind;
  const QString caption = QString::fromUtf8(r.Caption);
  QWidget* made = nullptr;
  switch (r.What) {
    case Kind::Panel: {
      Panel3D* p = NewPanel(parent, r.Left, r.Top, r.Width, r.Height, r.Face.value_or(kGrey));
      if (r.Font) p->setFont(MakeFont(r.Font, r.Size, r.Bold, r.Italic));
      if (!caption.isEmpty()) p->SetCaption(caption, Qt::AlignRight);
      made = p;
      break;
    }
    case Kind::Push:
      // The font name goes on to MakeFont without a test for null, here and for the 3-D buttons,
      // so rows of these kinds must fill the Font column.
      made = NewButton<PushButton>(parent, caption, r.Left, r.Top, r.Width, r.Height, r.Face,
                                   r.Font, r.Size, r.Bold, r.Italic);
      break;
    case Kind::Push3D:
      made = NewButton<Button3D>(parent, caption, r.Left, r.Top, r.Width, r.Height, r.Face, r.Font,
                                 r.Size, r.Bold, r.Italic);
      break;
    case Kind::TextBox: {
      QLineEdit* box = NewTextBox(parent, r.Left, r.Top, r.Width, r.Height, r.Face, r.Text, r.Font,
                                  r.Size, r.Bold);
      // The layout's boxes are tight: their text runs from edge to edge.
      box->setTextMargins(0, 0, 0, 0);
      box->setContentsMargins(0, 0, 0, 0);
      if (!caption.isEmpty()) box->setText(caption);
      made = box;
      break;
    }
    case Kind::Label:
    case Kind::Symbol: {
      LabelButton* l =
          NewLabelButton(parent, caption, r.Left, r.Top, r.Width, r.Height, r.Font, r.Size, r.Bold);
      // SetColors takes both colours, so a row with a face but no text colour gets black text;
      // with no face the label stays as made.
      if (r.Face) l->SetColors(*r.Face, r.Text.value_or(Rgb(0, 0, 0)));
      if (r.What == Kind::Symbol) l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      made = l;
      break;
    }
    case Kind::Check:
    case Kind::Option: {
      // Option3D derives from Check3D, so one pointer serves both. What makes options exclude each
      // other is set in Finish, not here.
      Check3D* c =
          r.What == Kind::Check ? new Check3D(caption, parent) : new Option3D(caption, parent);
      c->setFont(MakeFont(r.Font, r.Size, r.Bold, r.Italic));
      Place(c, r.Left, r.Top, r.Width, r.Height);
      made = c;
      break;
    }
    case Kind::Picture:
      made = new PictureBox(parent);
      Place(made, r.Left, r.Top, r.Width, r.Height);
      break;
    case Kind::List: {
      auto* list = new ChoiceList(parent);  // a formula's or a constant's new name is typed here
      SetColors(list, r.Face, r.Text);
      list->setFont(MakeFont(r.Font, r.Size, r.Bold, r.Italic));
      Place(list, r.Left, r.Top, r.Width, r.Height);
      made = list;
      break;
    }
    case Kind::Spin:
      made = new SpinButton(Qt::Horizontal, parent);
      Place(made, r.Left, r.Top, r.Width, r.Height);
      break;
    case Kind::Tape: {
      auto* tape = new QPlainTextEdit(parent);
      tape->setFont(MakeFont(r.Font, r.Size, r.Bold, r.Italic));
      tape->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      // Long tapes wrap at the width and grow downwards; the scroll bar is kept on so that its
      // coming and going does not change that width.
      tape->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      tape->document()->setDocumentMargin(1);
      tape->setTabChangesFocus(true);  // Tab goes on to the next control: the tape needs none
      // Tab moves on, as from every other control, instead of being typed into the tape.
      tape->setTabChangesFocus(true);
      Place(tape, r.Left, r.Top, r.Width, r.Height);
      made = tape;
      break;
    }
    case Kind::Bay:
      // The bay fills the panel it sits on and the keypad fills several panels; both return the
      // parent rather than a new widget, which skips the Describe below.
      BuildBay(static_cast<Panel3D*>(parent));
      return parent;
    case Kind::Keypad:
      BuildKeypad();
      return parent;
  }
  // A tooltip with a keyboard column says how the keyboard reaches the control; without one it
  // is the whole text. %1 in the texts is the bay row's number.
  if (r.Name || r.Does)
    Describe(made, r.Name ? Numbered(r.Name, number) : QString(),
             !r.Does      ? QString()
             : r.Keyboard ? Tip(Numbered(r.Does, number), r.Keyboard)
                          : Numbered(r.Does, number));
  return made;
}

// Holds settings that have no column in the table. It relies on the members Build has stored, so a
// control used here must have an Into in its row.
void PanelWindow::Finish() {
  // What a row does not say.
  offSwitch_->setObjectName("OffSwitch");
  panelMinimize_->setObjectName("PanelMinimize");
  // The two coloured strips at the window's ends are panels used as buttons, so they are given a
  // Tab stop and the button role that a panel lacks.
  for (Panel3D* end : {offSwitch_, panelMinimize_}) {
    end->SetBevel(2);
    end->setFocusPolicy(Qt::TabFocus);
    SetAccessibleRole(end, QAccessible::Button);
  }
  // The canvas takes the size its box has now, so this has to follow placing the box. Both boxes
  // start on the calculator's display colour; DrawIndicator later keeps the status line in step
  // with it.
  for (PictureBox* box : {indicator_, readout_}) {
    box->Canvas().Resize(box->size());
    box->Canvas().SetBackColor(calc_.DisplayBackColor);
    SetAccessibleRole(box, QAccessible::StaticText);
  }
  readout_->Canvas().SetForeColor(Rgb(0x80, 0xFF, 0x80));
  // The segments are drawn two pixels wide, as the display was designed.
  readout_->Canvas().SetPenWidth(2);
  indicator_->Canvas().SetForeColor(Rgb(0xFF, 0xFF, 0x00));
  indicator_->Canvas().SetFont(FontSettings{"Arial", 9, true, false, false});
  calcList_->setMaxVisibleItems(20);
  Describe(calcList_->lineEdit(), "formula name");
  Describe(memory_->lineEdit(), "constant name");
  // Checkable but in no group: Mirror sets the four from the calculator's base, so the pressed one
  // follows the state and not the click.
  for (Button3D* base : numBase_) base->setCheckable(true);
  activeBase_->setAlignment(Qt::AlignCenter);
  // Each row of options is its own group: left to the parent alone, the angle units on the
  // window would also take in the notation options inside Panel3D4 and never let go of them.
  auto* notationGroup = new QButtonGroup(this);
  // A button group is exclusive by default: checking one member unchecks the others.
  for (Option3D* o : notation_) notationGroup->addButton(o);
  auto* angleGroup = new QButtonGroup(this);
  for (Option3D* o : angleUnit_) angleGroup->addButton(o);
  // Algebraic entry and degrees, marked until the first Mirror shows the calculator's real state.
  // setChecked emits no clicked, so no handler runs.
  notation_[1]->setChecked(true);
  angleUnit_[0]->setChecked(true);
  OrderTabStops();
}

void PanelWindow::OrderTabStops() {
  // Tab follows the layout: the panels from the top down and from left to right, and in each
  // panel its controls row by row, each bay row with its recall key first.
  std::vector<QWidget*> order{offSwitch_, solve_, panelMinimize_, learn_, forget_, calcList_};
  // The recall keys are keypad keys by index but belong to the bay by place, so they are taken
  // here, row by row, and the keypad loop below leaves panel 3 out.
  for (int k = 0; k < kBaySize; ++k)
    order.insert(order.end(), {keys_[key::kParam1 + k], paramText_[k], param_[k], storeBank_[k],
                               axisSelect_[k], paramTo_[k]});
  order.insert(order.end(), {memoryValue_, memory_, memoryAdd_, memoryDelete_, spin1_, memSlot_,
                             memoryRecall_, backspace_, clearEntry_, clearAll_});
  for (int panel = 0; panel < 3; ++panel) {
    std::vector<int> panelKeys;
    for (int i = 0; i < kKeyCount; ++i)
      if (kKeypad[static_cast<std::size_t>(i)].Panel == panel) panelKeys.push_back(i);
    // Reading order: by top, then by left. On the digit panel the keys at top 120 come first, D, E
    // and F, then A, B and C, and so on down to 0 and the point at top 1320.
    std::stable_sort(panelKeys.begin(), panelKeys.end(), [](int a, int b) {
      const KeyRow &ka = kKeypad[static_cast<std::size_t>(a)],
                   &kb = kKeypad[static_cast<std::size_t>(b)];
      return ka.Top != kb.Top ? ka.Top < kb.Top : ka.Left < kb.Left;
    });
    for (int i : panelKeys) order.push_back(keys_[i]);
  }
  order.insert(order.end(), {formulaHistory_, showChart_, showTable_, showPlotter_, editCut_,
                             editPaste_, numBase_[0], numBase_[1], numBase_[2], numBase_[3],
                             curRound_, notation_[0], notation_[1], angleUnit_[0],
                             angleUnit_[1], angleUnit_[2], showAbout_});
  // setTabOrder links one pair at a time, so the pairs must run through the list in order: a and
  // b, then b and c. A new control has to be added to this list to get its place.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The key index i ties four things together: the row in kKeypad, the caption from KeyCaption, the
// button in keys_ and, later, the flag in calc_.KeyEnabled. Inserting a key in the middle of the
// table would shift its successors out of step with the calculator's numbers.
void PanelWindow::BuildKeypad() {
  for (int i = 0; i < kKeyCount; ++i) {
    const KeyRow& k = kKeypad[static_cast<std::size_t>(i)];
    const QString caption = SymbolCaption(Q(std::string(KeyCaption(i))), k.Face);
    // Keys 0 to 34, the digits up to percent, take the dark face; the recall keys from 35 on and
    // the rest keep the default.
    auto* key = NewButton<PushButton>(
        keyPanels_[k.Panel], caption, k.Left, k.Top, k.Width, k.Height,
        i <= 34 ? std::optional<Color>(kKeyFace) : std::nullopt, k.Face, k.Size, k.Bold, k.Italic);
    key->setObjectName(QStringLiteral("Button%1").arg(i));
    // A focused key passes typed characters to the shared keypad handler, so typing works
    // whichever key has the focus.
    key->KeyHandler = [this, key](QKeyEvent* e) { KeyPressed(key, e); };
    Describe(key, k.Name, Tip(k.Name, k.Keyboard));
    keys_[i] = key;
  }
  // As laid out, key 17 stands at top 1560 like key 18; Mirror later moves it to the top and
  // height the calculator gives.
  keys_[key::kEquals]->SetDefault(true);
  keys_[key::kEquals]->raise();  // in its RPN shape it covers key 18
}

// Makes the seven rows from one set of columns. The member arrays get index k, while the spoken
// texts count from 1: for k = 2 the value box becomes param_[2], named "parameter 3 value", at top
// 120 + 480 = 600.
void PanelWindow::BuildBay(Panel3D* bay) {
  using W = PanelWindow;
  using Kind = ControlRow::Kind;
  using enum ControlRow::Holder;
  // clang-format off
  // The bay's columns, repeated down its seven rows 240 twips apart (the row's top is the
  // column's top plus 240 a row); then its captions.
  static const ControlRow kBayColumns[] = {
    // kind          into                    on      names    left  top   width height caption          face                text             font               size bold   italic spoken name                         tooltip                                                                                  keyboard
    {Kind::TextBox, PutAt<&W::paramText_>,  kOnBay, kOnNone, 360,  120,  3252, 260,   "",              {},                 Rgb(0, 0, 0xC0), "Arial",           7.2, false, false, "parameter %1 name",                nullptr,                                                                                 nullptr},
    {Kind::TextBox, PutAt<&W::param_>,      kOnBay, kOnNone, 3600, 120,  1332, 260,   "0",             Rgb(0, 0xFF, 0xFF), {},              "Arial",           7.2, true,  false, "parameter %1 value",               nullptr,                                                                                 nullptr},
    {Kind::Push,    PutAt<&W::storeBank_>,  kOnBay, kOnNone, 4920, 120,  372,  260,   "\u21D0",        {},                 {},              "MT Symbol",       7.8, true,  false, "store the display in register %1", "store the display in register %1",                                                      ""},
    {Kind::Push,    PutAt<&W::axisSelect_>, kOnBay, kOnNone, 5280, 120,  492,  260,   kNoAxisCaption,  kKeyFace,           {},              "Times New Roman", 7.8, false, true,  "axis of parameter %1",             "Axis of parameter %1: left click or Space marks x, right click or Shift+Space marks y", nullptr},
    {Kind::TextBox, PutAt<&W::paramTo_>,    kOnBay, kOnNone, 5760, 120,  1332, 260,   "0",             Rgb(0xFF, 0xFF, 0), {},              "Arial",           7.2, true,  false, "parameter %1 range to",            nullptr,                                                                                 nullptr},
  };
  // The arrows are taller than their caption line; they keep its middle.
  static const ControlRow kBayCaptions[] = {
    {Kind::Label,   nullptr,                kOnBay, kOnNone, 360,  1830, 3252, 132,   "PARAMETER BAY", kGrey,              Rgb(0, 0, 0),    "Arial",           5.4, false, false, nullptr,                            nullptr,                                                                                 nullptr},
    {Kind::Label,   nullptr,                kOnBay, kOnNone, 3840, 1830, 852,  132,   "RANGE FROM",    kGrey,              Rgb(0, 0, 0),    "Arial",           5.4, false, false, nullptr,                            nullptr,                                                                                 nullptr},
    {Kind::Label,   nullptr,                kOnBay, kOnNone, 6240, 1836, 612,  132,   "RANGE TO",      kGrey,              Rgb(0, 0, 0),    "Arial",           5.4, false, false, nullptr,                            nullptr,                                                                                 nullptr},
    {Kind::Symbol,  nullptr,                kOnBay, kOnNone, 3600, 1770, 252,  252,   "\u2191",        {},                 {},              "MT Symbol",       9.6, true,  false, "arrow up to the boxes above",      nullptr,                                                                                 nullptr},
    {Kind::Symbol,  nullptr,                kOnBay, kOnNone, 6960, 1770, 132,  252,   "\u2191",        {},                 {},              "MT Symbol",       9.6, true,  false, "arrow up to the boxes above",      nullptr,                                                                                 nullptr},
  };
  // clang-format on
  for (int k = 0; k < kBaySize; ++k)
    for (ControlRow column : kBayColumns) {
      // `column` is a copy, so the static table keeps the top of the first row for the next round.
      column.Top += 240 * k;
      column.Into(*this, k, MakeControl(column, bay, k + 1));
    }
  for (const ControlRow& caption : kBayCaptions) MakeControl(caption, bay);
}

// Connects signals to the logic. Clicks carry the control's index to a calculator or panel handler
// through Handle; typed text goes straight into the state the handlers read. It runs once, after
// Build, because it uses the finished widgets.
void PanelWindow::Wire() {
  using C = Calculator;
  using P = Panel;
  // A click forwarded to a handler, with the values that say which control of a row it was.
  auto onClick = [this](QAbstractButton* b, auto handler, auto... values) {
    // The handler and its values are captured by copy, because the loop variables passed in are
    // gone when the click comes. `this` as the receiver ends the connection with the window.
    connect(b, &QAbstractButton::clicked, this,
            [this, handler, values...] { Handle(handler, values...); });
  };
  // A disabled key emits no clicked, so the flags Mirror copies from KeyEnabled also keep these
  // clicks from the calculator.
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
  WireSolveMenu();
  WireFormulaMenu();
  onClick(learn_, &P::LearnClick);
  onClick(forget_, &P::ForgetClick);
  for (int k = 0; k < kBaySize; ++k) {
    onClick(storeBank_[k], &P::StoreBankClick, k);
    // clicked comes only from the left button, but here the right one has a meaning too, so the
    // press is taken and its button number passed on. The keyboard has its own way in through
    // AxisKeyPressed.
    connect(axisSelect_[k], &PushButton::mouseButtonPressed, this,
            [this, k](int button, int) { Handle(&P::AxisSelectMouseDown, k, button); });
    axisSelect_[k]->KeyHandler = [this, k](QKeyEvent* e) { AxisKeyPressed(k, e); };
  }
  // A list's choice is the state its handler reads.
  connect(memory_, &ChoiceList::chosen, this, [this](int index) {
    panel_.MemoryIndex = index;
    panel_.MemoryText = memory_->itemText(index).toStdString();
    Handle(&P::MemoryClick);
  });
  connect(memory_, &ChoiceList::edited, this, [this](const QString& t) {
    panel_.MemoryText = t.toStdString();
    panel_.MemoryIndex = -1;  // typed text selects no entry
  });
  // textEdited is sent for the user's typing and not for setText, so Mirror filling the box does
  // not come back here.
  connect(memoryValue_, &QLineEdit::textEdited, this,
          [this](const QString& t) { panel_.MemoryValueText = t.toStdString(); });
  connect(calcList_, &ChoiceList::chosen, this, [this](int index) {
    panel_.CalcListIndex = index;
    Handle(&P::CalcListClick);
  });
  connect(calcList_, &ChoiceList::edited, this,
          [this](const QString& t) { panel_.CalcListText = t.toStdString(); });
  // The controls that open or close windows call the start-up's hooks.
  auto onHook = [this](auto* control, auto signal, std::function<void()> PanelWindow::*hook) {
    // The hook is passed as a pointer to a member and looked up at the click, so it may be
    // assigned after the window is built, as the chart and table windows do. An empty hook does
    // nothing.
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
  // Qt runs slots in the order they were connected, so this line has to stay below the one above.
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
    // textChanged also comes when Mirror fills the tape; the texts are then equal and the tape is
    // not set again, which stops the loop between the two.
    const std::string t = formulaHistory_->toPlainText().toStdString();
    if (t != calc_.FormulaHistory) calc_.SetTape(t);
  });
  // Enter in a text box presses the equals/Enter key, once.
  std::vector<QLineEdit*> boxes{memoryValue_};
  for (int k = 0; k < kBaySize; ++k)
    boxes.insert(boxes.end(), {param_[k], paramTo_[k], paramText_[k]});
  // Enter reaches key 17 as a click, so it takes the same path as the mouse. The name fields of
  // the two lists are not in `boxes`, so Enter there does not come this way.
  for (QLineEdit* box : boxes)
    connect(box, &QLineEdit::returnPressed, keys_[key::kEquals], &QAbstractButton::click);
  AddShortcuts();
}

// Window shortcuts work while this window is active, whichever control has the focus. They call
// click() on the button, so they share its handler and do nothing while it is disabled.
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
  AddAccelerators();
}

void PanelWindow::AddAccelerators() {
  // A key for each button, list and mode, so that none is dozens of Tabs away from key 17:
  // Alt+letter for the buttons and lists, Ctrl for the modes (the bases by their last digit).
  // The key map takes only plain characters, so neither clashes with it. A list or a box takes
  // the focus; a button or a mode is pressed.
  const std::pair<QKeyCombination, QWidget*> keys[] = {
      {Qt::ALT | Qt::Key_S, solve_},
      {Qt::ALT | Qt::Key_L, learn_},
      {Qt::ALT | Qt::Key_G, forget_},
      {Qt::ALT | Qt::Key_F, calcList_},
      {Qt::ALT | Qt::Key_1, param_[0]},
      {Qt::ALT | Qt::Key_2, param_[1]},
      {Qt::ALT | Qt::Key_3, param_[2]},
      {Qt::ALT | Qt::Key_4, param_[3]},
      {Qt::ALT | Qt::Key_5, param_[4]},
      {Qt::ALT | Qt::Key_6, param_[5]},
      {Qt::ALT | Qt::Key_7, param_[6]},
      {Qt::ALT | Qt::Key_V, memoryValue_},
      {Qt::ALT | Qt::Key_M, memory_},
      {Qt::ALT | Qt::Key_A, memoryAdd_},
      {Qt::ALT | Qt::Key_D, memoryDelete_},
      {Qt::ALT | Qt::Key_K, memSlot_},
      {Qt::ALT | Qt::Key_R, memoryRecall_},
      {Qt::ALT | Qt::Key_C, showChart_},
      {Qt::ALT | Qt::Key_T, showTable_},
      {Qt::ALT | Qt::Key_P, showPlotter_},
      {Qt::ALT | Qt::Key_B, showAbout_},
      {Qt::CTRL | Qt::Key_6, numBase_[0]},
      {Qt::CTRL | Qt::Key_0, numBase_[1]},
      {Qt::CTRL | Qt::Key_8, numBase_[2]},
      {Qt::CTRL | Qt::Key_2, numBase_[3]},
      {Qt::CTRL | Qt::Key_M, curRound_},
      {Qt::CTRL | Qt::Key_N, notation_[0]},
      {Qt::CTRL | Qt::Key_L, notation_[1]},
      {Qt::CTRL | Qt::Key_D, angleUnit_[0]},
      {Qt::CTRL | Qt::Key_G, angleUnit_[1]},
      {Qt::CTRL | Qt::Key_R, angleUnit_[2]},
  };
  for (const auto& entry : keys) {
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    QWidget* const control = entry.second;
    const QKeySequence sequence(entry.first);
    auto* shortcut = new QShortcut(sequence, this);
    // The control is the receiver, so the connection ends with it and the captured pointer is not
    // used after it is gone.
    connect(shortcut, &QShortcut::activated, control, [control] {
      // The kind of control decides the action: Alt+S presses Solve, while Alt+3 puts the focus in
      // the third value box with its text selected, so that typing replaces it. The lists are no
      // line edits and only take the focus.
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->isEnabled()) button->click();
      } else {
        control->setFocus(Qt::ShortcutFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(control)) box->selectAll();
      }
    });
    // Its tooltip names the key.
    const QString key = sequence.toString(QKeySequence::NativeText);
    // Three cases. Solve's "(Tab to it, then Space)" gives way to "(keyboard: Alt+S)"; a tooltip
    // that already ends in a keyboard part gets the new key put first, with ", or " after it; one
    // with neither, such as the formula list's, gets the part appended. The 12 is the length of "
    // (keyboard: ".
    QString tip = control->toolTip();
    if (tip.endsWith(" (Tab to it, then Space)"))
      tip.replace(" (Tab to it, then Space)", " (keyboard: " + key + ")");
    else if (tip.endsWith(")") && tip.contains(" (keyboard: "))
      tip.insert(tip.indexOf(" (keyboard: ") + 12, key + ", or ");
    else
      tip += " (keyboard: " + key + ")";
    control->setToolTip(tip);
  }
}

void PanelWindow::ShowHelp() {
  // One help window at a time: an open one is brought forward instead. It deletes itself on
  // closing, after which help_ has to read null for a new one to be made.
  if (!help_) help_ = OpenHelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

// Starts the logic, shows it, then reads the data files and shows the result. Each step has its
// own Guarded, so an exception in the start does not keep the files from being read. The readout
// canvas is handed over first, ahead of whatever Start draws.
void PanelWindow::Load(const DataFolders& folders) {
  calc_.SetReadout(&readout_->Canvas());
  // A message about a data file is then shown over the started calculator.
  Guarded([&] { panel_.Start(); });
  Mirror();
  Guarded([&] { panel_.LoadFiles(folders); });
  // Resets the record AnnounceChanges compares with, so that its next run only fills it.
  spoken_ = {};  // the state as loaded is no news
  Mirror();
  FocusEquals();
}

void PanelWindow::AxisKeyPressed(int k, QKeyEvent* e) {
  // The keyboard's click on an axis button: Space or Enter as the left button, Shift+Space or
  // the menu key as the right one.
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  // 1 is the left button, 2 the right one and 0 a key that means nothing here, which is dropped.
  // Shift+F10 counts as the menu key.
  int button = 0;
  if ((e->key() == Qt::Key_Space && !shift) || IsEnterKey(e)) button = 1;
  if ((e->key() == Qt::Key_Space && shift) || e->key() == Qt::Key_Menu ||
      (e->key() == Qt::Key_F10 && shift))
    button = 2;
  // A key held down repeats; only its first press counts, as a mouse press would.
  if (button != 0 && !e->isAutoRepeat()) Handle(&Panel::AxisSelectMouseDown, k, button);
}

// Runs the handler at once and returns when it is done, so callers may pass lambdas that capture
// locals by reference and read the results right after. When an exception cuts the handler short,
// those locals hold what was assigned up to then, which is why callers start them as false or
// empty.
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
  if (panel_.host) Say(*panel_.host, what);
}

// Turns a key event on a keypad button into a calculator action, in this order: Space clicks the
// focused key, the extra characters are dispatched by key number, and what remains goes to the key
// map as a character code. A key with no code is ignored.
void PanelWindow::KeyPressed(PushButton* key, QKeyEvent* e) {
  // Shift is not tested, so Shift+Space presses the key like Space; with Ctrl, Alt or Meta it does
  // not.
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Space presses the focused key. Key 17 holds the focus between keystrokes as the keypad's
  // typing target, and there a typed space is ignored, as the key map has it.
  if (e->key() == Qt::Key_Space && plain && key != keys_[key::kEquals]) {
    if (!e->isAutoRepeat()) key->click();
    return;
  }
  // -1 stands for a key without a code. Enter is 13 and Backspace 8, set by hand; otherwise one
  // printable ASCII character gives its own code, such as 55 for the digit 7. Control characters
  // below 32 and longer texts are left out.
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
  // For ( this dispatches the open parenthesis key directly. The enabled flag is tested here
  // because no button click is involved to test it, and a disabled key still ends the search, so
  // its character does not reach the key map.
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

// Draws only when the text or the back colour differs from what was drawn last, since Mirror calls
// it each time. Both are recorded after drawing; if the picture came to depend on anything more,
// that would have to join the test, or its changes would not show.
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

// Copies the visible state from the logic into the controls; code that changes the state outside a
// handler calls it afterwards. It may run as often as needed, because its setters either compare
// first, are blocked, or send none of the signals Wire listens to.
void PanelWindow::Mirror() {
  for (int i = 0; i < kKeyCount; ++i) keys_[i]->setEnabled(calc_.KeyEnabled[i]);
  PushButton* equals = keys_[key::kEquals];
  equals->setText(Q(calc_.Key17Caption));
  // The calculator gives key 17 its top and height, because the key changes shape with the
  // notation; left and width are the same as in kKeypad.
  equals->setGeometry(TwipsRect(120, calc_.Key17Top, 612, calc_.Key17Height));
  notation_[calc_.AlgMode == Notation::Rpn ? 0 : 1]->setChecked(true);
  // Tested because the index comes from the calculator and angleUnit_ has three entries; a value
  // outside would leave the marks as they are.
  if (const int unit = static_cast<int>(calc_.AngleUnitIndex); unit >= 0 && unit < 3)
    angleUnit_[unit]->setChecked(true);
  // Sets the four one by one, so that the button of the current base alone is down, also after a
  // click that toggled another.
  for (int i = 0; i < 4; ++i) numBase_[i]->setChecked(i == static_cast<int>(calc_.NumBaseIndex));
  curRound_->setChecked(calc_.CurRound);
  activeBase_->setText(Q(calc_.ActiveBaseCaption));
  memSlot_->setText(Q(panel_.MemSlotCaption));
  SetTextIfChanged(memoryValue_, panel_.MemoryValueText);
  // Until learn mode first changes them, the two buttons keep the colours they were laid out
  // with; the idle look of a save or an abort applies from then on.
  if (!looksTaken_ && (panel_.LearnMode || !(panel_.LearnLook == startLearnLook_) ||
                       !(panel_.ForgetLook == startForgetLook_)))
    looksTaken_ = true;
  // Once looksTaken_ is set it stays set, so the laid-out colours do not come back after learn
  // mode ends; the captions follow the panel from the start.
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
  // Replacing the text would lose the cursor and scroll position, so it is done only for a real
  // change, and then the tape is scrolled to its newest keys at the bottom.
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
  // "12." is spoken as "12" and "0." as "0"; a lone "." is left, as chopping it would leave
  // nothing to say.
  if (shown.endsWith('.') && shown.size() > 1) shown.chop(1);
  SetShownText(readout_, shown);
  const QString status = Q(calc_.IndicatorText).trimmed();
  SetShownText(indicator_, status);
  // The focus comes back to key 17 after every key, so its description carries the display:
  // a reader speaks the focused control's description as it changes.
  PushButton* equals = keys_[key::kEquals];
  const QString equalsName = calc_.AlgMode == Notation::Rpn ? "enter" : "equals";
  // The name is compared first so that a reader is not given a new name on each Mirror; it changes
  // only with the notation.
  if (equals->accessibleName() != equalsName)
    Describe(equals, equalsName,
             Tip(equalsName, calc_.AlgMode == Notation::Rpn ? "Enter or =" : "= (Enter is plus)"));
  // A display of 12 with an empty status line gives "display 12"; a status is added after a comma.
  SetSpokenDescription(equals, "display " + shown + (status.isEmpty() ? QString() : ", " + status));
  AnnounceChanges(shown, status);
  for (int k = 0; k < kBaySize; ++k) {
    const AxisMark mark = AxisMarkOf(calc_.Bay.AxisCaption(k));
    SetSpokenDescription(axisSelect_[k], mark == kXAxisMark   ? "x axis"
                                         : mark == kYAxisMark ? "y axis"
                                                              : "no axis");
    // The value box is described by the parameter's own name, trimmed since stored names are
    // padded with blanks.
    SetSpokenDescription(param_[k], Q(calc_.Bay.ParamText(k)).trimmed());
  }
  const QString slot = QString::number(calc_.SlotNumber);
  SetSpokenDescription(spin1_, "parameter " + slot);
  // The slot number is in the name itself, so comparing the name is enough to see that the slot
  // changed. This replaces the tooltip AddAccelerators wrote, which is why Alt+K is spelled out
  // here.
  if (memSlot_->accessibleName() != "send the constant to parameter " + slot)
    Describe(memSlot_, "send the constant to parameter " + slot,
             Tip("send the chosen constant's value and name to parameter " + slot, "Alt+K"));
}

// Compares the state with the one recorded in spoken_, gathers what changed as phrases and
// announces them as one text. Each part updates its own record whether or not anything is said, so
// a change is reported once. The first run after a reset only fills the record.
void PanelWindow::AnnounceChanges(const QString& display, const QString& status) {
  Spoken& was = spoken_;
  QStringList news;
  // A number being typed is echoed by the reader key by key; a result, a recalled value or a
  // cleared display is told with the status line's word.
  const bool plain = status.isEmpty() || status == display || calc_.ErrorShown;
  // The status is left off where it would add nothing: when it is empty, when it repeats the
  // display, and while an error is shown.
  const QString shown = plain ? display : display + ", " + status;
  // While digits are typed the display is recorded in silence. After typing 12, ending the entry
  // with the status unchanged leaves "12" and a digit count of 0, which equals the record and is
  // not read out again; a result of 14 would be.
  if (shown != was.Display && (calc_.DigitCount == 0 || calc_.ErrorShown)) {
    news << shown;
    was.Display = shown;
  } else if (calc_.DigitCount > 0) {
    was.Display = shown;
  }
  for (int k = 0; k < kBaySize; ++k) {
    const AxisMark mark = AxisMarkOf(calc_.Bay.AxisCaption(k));
    // A phrase is made only for a mark that changed: marking parameter 2 as x gives "parameter 2
    // on the x axis", and if another loses its mark, that is told too.
    if (mark == was.Axes[static_cast<std::size_t>(k)]) continue;
    was.Axes[static_cast<std::size_t>(k)] = mark;
    news << QString("parameter %1 %2").arg(k + 1).arg(mark == kXAxisMark   ? "on the x axis"
                                                      : mark == kYAxisMark ? "on the y axis"
                                                                           : "on no axis");
  }
  // Only the counts are compared, not the contents, so what happened is inferred: more formulas
  // when learn mode ends means saved, otherwise aborted. The deletion test comes last in the chain
  // and is reached only when learn mode did not change.
  const std::size_t formulas = panel_.Learned.size(), constants = panel_.Constants.size();
  if (panel_.LearnMode && !was.LearnMode)
    news << "learning: the keys are recorded, Learn is now Save and Forget is now Abort";
  else if (!panel_.LearnMode && was.LearnMode)
    news << (formulas > was.Formulas ? "formula saved: " + Q(panel_.CalcListText).trimmed()
                                     : QString("learning aborted"));
  else if (formulas < was.Formulas)
    news << "formula deleted";
  if (constants > was.Constants && !panel_.Constants.empty())
    news << "constant added: " + Q(panel_.Constants.back().Name).trimmed();
  else if (constants < was.Constants)
    news << "constant deleted";
  was.LearnMode = panel_.LearnMode;
  was.Formulas = formulas;
  was.Constants = constants;
  // `Known` is false until one run has completed, so the state as first seen, such as a list just
  // loaded, is not read out.
  if (!news.isEmpty() && was.Known) Announce(this, news.join(". "));
  was.Known = true;
}

void PanelWindow::MirrorLists() {
  // Filling the combo box would send its signals as if the user had chosen or typed, and their
  // handlers write to the panel; the blocker keeps them quiet until the function returns.
  const QSignalBlocker blockFormulas(calcList_);
  // The items are rebuilt only when they differ from the last ones shown, because clear() also
  // drops the index and the typed text.
  if (shownFormulas_ != panel_.CalcListItems) {
    calcList_->clear();
    for (const std::string& item : panel_.CalcListItems) calcList_->addItem(Q(item));
    shownFormulas_ = panel_.CalcListItems;
  }
  // The index goes first: setting it replaces the text of the name field, which the next step then
  // puts right. A typed name with index -1 ends up shown without an entry selected.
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
  // drawRect with a one-pixel pen covers one pixel more than the rectangle each way, so a box 100
  // pixels wide would be drawn 101 wide; the adjustment keeps the line inside.
  p.drawRect(shape1.adjusted(0, 0, -1, -1));
  p.setPen(QPen(Qt::black, 1));
  // At 5568 twips it is taller than the 5304 of the window, so its bottom line falls outside and
  // is not seen.
  p.drawRect(TwipsRect(0, 0, 7680, 5568).adjusted(0, 0, -1, -1));
}

void PanelWindow::closeEvent(QCloseEvent* e) {
  // The window manager's close does what the off switch does.
  e->ignore();
  // The event was ignored, so the window stays open until the hook ends the program; with an empty
  // hook the close has no effect.
  if (OnOffSwitch) OnOffSwitch();
}

bool PanelWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The window was activated by a click into one of its boxes: the click's focus stands, as
    // the user meant to type there. Every other activation gives key 17 the focus.
    QWidget* clicked = pressedWhileInactive_.data();
    // Cleared at once, so that this click does not count for a later activation.
    pressedWhileInactive_.clear();
    QWidget* focus = focusWidget();  // where the focus goes back to in this window
    // The focus may be on a parent of what was clicked: a click into the tape lands on its
    // viewport while the tape itself has the focus.
    const bool keep = clicked && focus && (focus == clicked || focus->isAncestorOf(clicked));
    if (!keep) keys_[key::kEquals]->setFocus(Qt::ActiveWindowFocusReason);
    // Another instance may have changed the lists meanwhile (after the activation is done).
    QTimer::singleShot(0, this, [this] { Handle(&Panel::ListsCurrent); });
  }
  return QWidget::event(e);
}

// Installed on the whole application, so it sees presses for other windows too and has to test the
// window. It only notes the widget for event() to use when the activation comes; the press itself
// passes on unchanged.
bool PanelWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !isActiveWindow()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == this) pressedWhileInactive_ = w;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace qrv::shell
