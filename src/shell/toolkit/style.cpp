/*
 * Applies optional colours and a font to a widget, starting from its current palette so that
 * colours not given stay as they are.
 */
#include "shell/toolkit/style.h"

#include <QWidget>

#include "shell/toolkit/fonts.h"
#include "shell/toolkit/geometry.h"

namespace qrv::shell {

void SetColors(QWidget* widget, std::optional<Color> face, std::optional<Color> text) {
  QPalette pal = widget->palette();
  if (face) {
    const QColor c = ToQColor(*face);
    // Widgets paint their faces from different roles, a text box from Base, a label from Window
    // and a button from Button, so all three are set.
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    widget->setAutoFillBackground(true);
  }
  if (text) {
    const QColor c = ToQColor(*text);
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
