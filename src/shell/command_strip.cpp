#include "shell/command_strip.h"

#include <QWidget>

#include "shell/toolkit/fonts.h"
#include "shell/toolkit/geometry.h"
#include "shell/toolkit/label_button.h"

namespace qrv::shell {

namespace {

struct StripButton {
  const char* Caption;
  Color Face;
  double Height;  // twips; Copy and Print are a little taller in every window
};

constexpr std::array<StripButton, 5> kButtons{{
    {"Load", Rgb(255, 0, 0), 192},
    {"Save", Rgb(255, 255, 0), 192},
    {"Panel", Rgb(0, 255, 0), 192},
    {"Copy", Rgb(0, 255, 255), 204},
    {"Print", Rgb(255, 0, 255), 204},
}};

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
  }
  connect(buttons_[kLoad], &LabelButton::clicked, this, &CommandStrip::loadClicked);
  connect(buttons_[kSave], &LabelButton::clicked, this, &CommandStrip::saveClicked);
  connect(buttons_[kPanel], &LabelButton::clicked, this, &CommandStrip::flipPanelClicked);
  connect(buttons_[kCopy], &LabelButton::clicked, this, &CommandStrip::cutterClicked);
  connect(buttons_[kPrint], &LabelButton::clicked, this, &CommandStrip::prntClicked);
}

}  // namespace qrv::shell
