// Colours and fonts of the stock widgets (text boxes, combo boxes, labels) as the layouts give
// them.
#pragma once

#include <optional>

#include "base/canvas.h"

class QWidget;

namespace qrv::shell {

// Face and text colours; an empty one keeps the widget's default.
void SetColors(QWidget* widget, std::optional<Color> face, std::optional<Color> text);
void SetFont(QWidget* widget, const char* face, double points, bool bold = false,
             bool italic = false, bool underline = false);

}  // namespace qrv::shell
