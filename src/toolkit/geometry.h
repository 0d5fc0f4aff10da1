// Layouts are written in twips; these helpers turn them into pixels. At 96 dpi a pixel is 15
// twips; the global zoom (--zoom) multiplies every size, so a layout needs no numbers of its own.
#pragma once

#include <QColor>
#include <QRect>

#include "base/canvas.h"

class QWidget;

namespace qrv::shell {

constexpr double kTwipsPerPixel = 15.0;

// The zoom of every window; 1 is the design size. Set once at start-up, before windows exist.
void SetZoom(double zoom);
double Zoom();

// Twips to pixels at the current zoom (rounded to the nearest pixel).
int Px(double twips);
// Pixels back to twips at the current zoom.
double Twips(double pixels);
// A rectangle in twips; its edges are rounded separately so that neighbours meet without gaps.
QRect TwipsRect(double left, double top, double width, double height);
// Places a child widget at a rectangle given in twips relative to its parent's client area.
void Place(QWidget* widget, double left, double top, double width, double height);

inline QColor ToQColor(Color c) {
  return QColor(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255));
}
inline Color FromQColor(const QColor& c) {
  return Rgb(c.red(), c.green(), c.blue());
}

// Black or white, whichever reads better on the given face.
Color ContrastText(Color face);

}  // namespace qrv::shell
