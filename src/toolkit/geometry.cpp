/*
 * Converts layout twips to pixels and back through one zoom shared by the whole program, and picks
 * black or white text for a face.
 */
#include "toolkit/geometry.h"

#include <QWidget>
#include <cmath>

namespace qrv::shell {

namespace {
double gZoom = 1.0;
}

void SetZoom(double zoom) {
  gZoom = zoom > 0 ? zoom : 1.0;
}
double Zoom() {
  return gZoom;
}

int Px(double twips) {
  return int(std::lround(twips * gZoom / kTwipsPerPixel));
}
double Twips(double pixels) {
  return pixels * kTwipsPerPixel / gZoom;
}

QRect TwipsRect(double left, double top, double width, double height) {
  int x = Px(left), y = Px(top);
  // At zoom 1, left 20 and width 20 give edges at pixels 1 and 3, so a width of 2, though 20 twips
  // alone round to 1.
  return QRect(x, y, Px(left + width) - x, Px(top + height) - y);
}

void Place(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsRect(left, top, width, height));
}

Color ContrastText(Color face) {
  int r = int((face >> 16) & 255), g = int((face >> 8) & 255), b = int(face & 255);
  return (r * 299 + g * 587 + b * 114) / 1000 < 128 ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
}

}  // namespace qrv::shell
