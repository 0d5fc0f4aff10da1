// The Solve button's context menu: "Solve for x". Opened by the right button, the Menu key or
// Shift+F10 on the button.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "datawin/solve_for_x.h"
#include "shell/panel_window.h"
#include "toolkit/push_button.h"

namespace qrv::shell {

namespace {

// Opens the menu from the mouse where it was pressed, from the keyboard under the button.
class SolveMenuOpener : public QObject {
 public:
  SolveMenuOpener(PanelWindow* window, QWidget* button)
      : QObject(button), window_(window), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != button_) return false;
    if (e->type() == QEvent::ContextMenu) {
      auto* c = static_cast<QContextMenuEvent*>(e);
      window_->ShowSolveMenu(c->reason() == QContextMenuEvent::Mouse ? c->globalPos() : Below());
      return true;
    }
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier) {
        window_->ShowSolveMenu(Below());
        return true;
      }
    }
    return false;
  }

 private:
  QPoint Below() const { return button_->mapToGlobal(QPoint(0, button_->height())); }

  PanelWindow* window_;
  QWidget* button_;
};

}  // namespace

QMenu* PanelWindow::SolveMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName("Solve menu");
  menu->setToolTipsVisible(true);
  QAction* forX = menu->addAction("Solve for x");
  const SolveForXState state = SolveForXAvailable(panel_);
  forX->setEnabled(state.Enabled);
  forX->setToolTip(QString::fromStdString(state.Reason));
  forX->setStatusTip(forX->toolTip());
  connect(forX, &QAction::triggered, this, [this] {
    // The row and the display show the root while the message lists them all.
    std::string message;
    Guarded([&] { message = SolveForX(panel_); });
    Mirror();
    if (!message.empty() && panel_.host) Guarded([&] { Say(*panel_.host, message); });
    panel_.FocusEquals();
    Mirror();
  });
  return menu;
}

void PanelWindow::ShowSolveMenu(const QPoint& global) {
  QMenu* menu = SolveMenu();
  menu->popup(global);
  if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().front());
}

void PanelWindow::WireSolveMenu() {
  solve_->installEventFilter(new SolveMenuOpener(this, solve_));
  solve_->setToolTip(solve_->toolTip() +
                     " (right click, the Menu key or Shift+F10: Solve for x, every value of the "
                     "x parameter that gives the display's value)");
}

}  // namespace qrv::shell
