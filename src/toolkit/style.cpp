/*
 * Gives stock widgets their colours and fonts without taking colours from the desktop.
 * ClassicPalette holds one shared palette, and SetColors lays the colours of a layout over a copy
 * of it before setting it on the widget. SetFont passes its arguments to MakeFont and sets the
 * result.
 */
#include "toolkit/style.h"

#include <QWidget>

#include "toolkit/fonts.h"
#include "toolkit/geometry.h"

namespace qrv::shell {

namespace {

QPalette MakeClassicPalette() {
  const QColor black(0, 0, 0), white(255, 255, 255), face(192, 192, 192), grey(128, 128, 128);
  QPalette pal;
  // Each group is filled separately because the disabled one differs: its text and selection turn
  // grey while faces and fields keep their colours.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool off = group == QPalette::Disabled;
    pal.setColor(group, QPalette::Window, face);
    pal.setColor(group, QPalette::WindowText, off ? grey : black);
    pal.setColor(group, QPalette::Base, white);
    pal.setColor(group, QPalette::AlternateBase, white);
    pal.setColor(group, QPalette::Text, off ? grey : black);
    pal.setColor(group, QPalette::PlaceholderText, grey);
    pal.setColor(group, QPalette::Button, face);
    pal.setColor(group, QPalette::ButtonText, off ? grey : black);
    pal.setColor(group, QPalette::BrightText, white);
    pal.setColor(group, QPalette::Light, white);
    pal.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
    pal.setColor(group, QPalette::Mid, QColor(160, 160, 160));
    pal.setColor(group, QPalette::Dark, grey);
    pal.setColor(group, QPalette::Shadow, black);
    pal.setColor(group, QPalette::Highlight, off ? grey : QColor(0, 0, 128));
    pal.setColor(group, QPalette::HighlightedText, white);
    pal.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(group, QPalette::ToolTipText, black);
    pal.setColor(group, QPalette::Link, QColor(0, 0, 255));
    pal.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
  }
  return pal;
}

}  // namespace

QPalette ClassicPalette() {
  // Every role is set, so the palette is the same whatever the desktop's; built once, each
  // widget's copy shares its brushes but for the colours it changes (a palette built afresh for
  // every control was some sixty allocations each).
  static const QPalette classic = MakeClassicPalette();
  return classic;
}

void SetColors(QWidget* widget, std::optional<Color> face, std::optional<Color> text) {
  // Starts from the classic palette, not the widget's current one, so colours from an earlier call
  // do not add up: a cyan face followed by a call with only red text gives red on white.
  QPalette pal = ClassicPalette();
  if (face) {
    const QColor c = ToQColor(*face);
    // Widgets differ in the role they paint their background from, so the face goes into all
    // three. Without a group argument, setColor changes the active, inactive and disabled groups
    // alike.
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    // A label paints no background of its own, so its face would not show without this.
    widget->setAutoFillBackground(true);
  }
  if (text) {
    const QColor c = ToQColor(*text);
    // This replaces the disabled grey as well: a widget given a text colour keeps it when
    // disabled.
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
  }
  widget->setPalette(pal);
}

void SetFont(QWidget* widget, const char* face, double points, bool bold, bool italic,
             bool underline) {
  widget->setFont(MakeFont(face, points, bold, italic, underline));
}

}  // namespace qrv::shell
