// Colours and fonts of the stock widgets (text boxes, combo boxes, labels) as the layouts give
// them.
#pragma once

#include <QPalette>
#include <optional>

#include "base/canvas.h"

class QWidget;

namespace qrv::shell {

// The classic system colours every window starts from (grey faces, white text boxes, black
// text, a navy selection), with every role set so that nothing comes from the desktop's palette:
// a dark desktop must not turn a field the layout paints cyan into white text on cyan.
QPalette ClassicPalette();

// Face and text colours; an empty one is the classic default of that role (a white field, black
// text). Every colour role of the widget is fixed either way.
void SetColors(QWidget* widget, std::optional<Color> face, std::optional<Color> text);
void SetFont(QWidget* widget, const char* face, double points, bool bold = false,
             bool italic = false, bool underline = false);

}  // namespace qrv::shell
