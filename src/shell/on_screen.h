// Keeps the windows the program shows on their screen. A window's place comes from its layout
// (twips, grown with the zoom), which on a small screen can put part of it past the edge.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

namespace qrv::shell {

// Where a window with the frame `window` goes so that it lies inside `available`: moved in only
// as far as needed; one larger than `available` keeps its top-left corner on it.
QPoint PlaceOnScreen(const QRect& window, const QRect& available);

// Moves every top-level window (not popups or tooltips) onto its screen as it is shown.
class KeepWindowsOnScreen : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qrv::shell
