// Mouse input for the window tests, delivered as the windowing system delivers it.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qrv::shell {

inline void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  const QPointF global = w->mapToGlobal(at);
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, at, global, button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// A press and release at a fraction of the widget's width and height (the middle by default).
inline void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, double fx = 0.5,
                  double fy = 0.5) {
  const QPointF at(w->width() * fx, w->height() * fy);
  SendMouse(w, QEvent::MouseButtonPress, at, button);
  SendMouse(w, QEvent::MouseButtonRelease, at, button);
}

inline void DoubleClick(QWidget* w) {
  SendMouse(w, QEvent::MouseButtonDblClick, QPointF(w->width() / 2.0, w->height() / 2.0),
            Qt::LeftButton);
}

}  // namespace qrv::shell
