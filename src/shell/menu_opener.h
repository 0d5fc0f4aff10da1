// Opens a control's context menu: from the mouse where its button was pressed, from the
// keyboard (the Menu key, Shift+F10) under the control. Installed as an event filter on the
// control, and on any child that takes the events in its place (a list's name field).
#pragma once

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace qrv::shell {

class MenuOpener : public QObject {
 public:
  MenuOpener(QWidget* control, std::function<void(const QPoint& global)> open)
      : QObject(control), control_(control), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ContextMenu) {
      auto* c = static_cast<QContextMenuEvent*>(e);
      open_(c->reason() == QContextMenuEvent::Mouse ? c->globalPos() : Below());
      return true;
    }
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier) {
        open_(Below());
        return true;
      }
    }
    return false;
  }

 private:
  QPoint Below() const { return control_->mapToGlobal(QPoint(0, control_->height())); }

  QWidget* control_;
  std::function<void(const QPoint&)> open_;
};

}  // namespace qrv::shell
