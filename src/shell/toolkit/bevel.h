// Drawing of the raised and sunken bevels shared by the 3-D controls.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace qrv::shell {

// Draws `width` rings of highlight (top, left) and shadow (bottom, right) inside rect; sunken
// swaps the two.
void DrawBevel(QPainter& p, const QRect& rect, int width, bool sunken,
               const QColor& light = QColor(255, 255, 255),
               const QColor& dark = QColor(128, 128, 128));

}  // namespace qrv::shell
