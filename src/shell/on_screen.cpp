/*
 * Clamps a window's frame into the free area of its screen when the window is shown, and moves it
 * only if its corner changes.
 */
#include "shell/on_screen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace qrv::shell {

QPoint PlaceOnScreen(const QRect& window, const QRect& available) {
  // The outer max wins: at 900 with size 300 in a room of 1000 from 0 gives 700, while size 1200
  // gives 0, not -200.
  auto place = [](int at, int size, int first, int room) {
    return std::max(first, std::min(at, first + room - size));
  };
  return {place(window.left(), window.width(), available.left(), available.width()),
          place(window.top(), window.height(), available.top(), available.height())};
}

bool KeepWindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    const Qt::WindowType type = w->windowType();
    if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && w->screen()) {
      const QRect frame = w->frameGeometry();
      const QPoint to = PlaceOnScreen(frame, w->screen()->availableGeometry());
      if (to != frame.topLeft()) w->move(to);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qrv::shell
