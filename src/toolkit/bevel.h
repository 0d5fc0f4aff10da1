// Drawing of the raised and sunken bevels shared by the 3-D controls.
#pragma once

#include <QColor>
#include <QRect>
#include <Qt>

class QPainter;

namespace qrv::shell {

// Draws `width` rings of highlight (top, left) and shadow (bottom, right) inside rect; sunken
// swaps the two.
void DrawBevel(QPainter& p, const QRect& rect, int width, bool sunken,
               const QColor& light = QColor(255, 255, 255),
               const QColor& dark = QColor(128, 128, 128));

// The height in pixels of the solid arrow on scroll, spin and drop-down buttons: four pixels at
// zoom 1, growing with the zoom.
int ArrowSize();
// Draws that arrow centred in rect, pixel by pixel so that it stays sharp: `size` rows
// (ArrowSize() when 0), each two pixels narrower than the one before, at most as large as the
// rect allows.
void DrawArrow(QPainter& p, const QRect& rect, Qt::ArrowType direction, const QColor& colour,
               int size = 0);

}  // namespace qrv::shell
