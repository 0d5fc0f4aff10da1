/*
 * Creates five labels in the given window and makes them act as buttons. The loop takes face,
 * height, key and spoken name from kButtons and the place from the caller. A mouse click and the
 * shortcut both arrive as the label's clicked signal, which is passed on as a signal of the strip.
 * Labels and shortcuts are children of the window, and the strip holds plain pointers to the
 * labels.
 */
#include "shell/command_strip.h"

#include <QShortcut>
#include <QWidget>

#include "toolkit/accessible.h"
#include "toolkit/fonts.h"
#include "toolkit/geometry.h"
#include "toolkit/label_button.h"

namespace qrv::shell {

namespace {

struct StripButton {
  const char* Caption;
  Color Face;
  double Height;  // twips; Copy and Print are a little taller in every window
  const char* Name;
  QKeyCombination Shortcut;  // Qt::Key_unknown: none
};

// The rows stand in the order of CommandStrip::Index, since one loop index picks the row, the left
// edge and the slot in buttons_.
constexpr std::array<StripButton, 5> kButtons{{
    {"Load", Rgb(255, 0, 0), 192, "load", Qt::CTRL | Qt::Key_O},
    {"Save", Rgb(255, 255, 0), 192, "save", Qt::CTRL | Qt::Key_S},
    {"Panel", Rgb(0, 255, 0), 192, "back to the calculator", QKeyCombination(Qt::Key_Escape)},
    {"Copy", Rgb(0, 255, 255), 204, "copy", Qt::CTRL | Qt::Key_C},
    {"Print", Rgb(255, 0, 255), 204, "print", Qt::CTRL | Qt::Key_P},
}};

// Has to stay below the step between left edges: 1680 - 240 = 1440 leaves a gap of 192 twips, and
// the plotter's last step of 1404 leaves 156.
constexpr double kButtonWidth = 1248;

}  // namespace

CommandStrip::CommandStrip(QWidget* parent, const std::array<double, 5>& lefts, double top,
                           StripFirst first)
    : QObject(parent) {
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    QString caption = kButtons[i].Caption;
    if (i == kLoad && first == StripFirst::Reset) caption = "Reset";
    auto* b = new LabelButton(caption, parent);
    b->SetColors(kButtons[i].Face, Rgb(0, 0, 0));
    b->setAlignment(Qt::AlignCenter);
    b->setFont(MakeFont("Arial", 9, true));
    Place(b, lefts[i], top, kButtonWidth, kButtons[i].Height);
    buttons_[i] = b;
    // The plotter's Reset has a key of its own: Ctrl+O, opening elsewhere, would wipe the board
    // unasked.
    const bool reset = i == kLoad && first == StripFirst::Reset;
    b->SetPressable();
    QString tip = reset ? QString("Reset the board") : caption;
    // A row with Qt::Key_unknown would get neither the keyboard hint nor a shortcut.
    if (kButtons[i].Shortcut.key() != Qt::Key_unknown) {
      const QKeySequence keys(reset ? Qt::CTRL | Qt::Key_R : kButtons[i].Shortcut);
      tip += " (keyboard: " + keys.toString(QKeySequence::NativeText) + ")";
      // The grid and the boxes of the window keep their own Ctrl+C.
      auto* shortcut = new QShortcut(keys, parent);
      connect(shortcut, &QShortcut::activated, b, &LabelButton::clicked);
    }
    Describe(b, reset ? QString("reset") : QString(kButtons[i].Name), tip);
  }
  connect(buttons_[kLoad], &LabelButton::clicked, this, &CommandStrip::loadClicked);
  connect(buttons_[kSave], &LabelButton::clicked, this, &CommandStrip::saveClicked);
  connect(buttons_[kPanel], &LabelButton::clicked, this, &CommandStrip::flipPanelClicked);
  connect(buttons_[kCopy], &LabelButton::clicked, this, &CommandStrip::cutterClicked);
  connect(buttons_[kPrint], &LabelButton::clicked, this, &CommandStrip::prntClicked);
}

}  // namespace qrv::shell
