// The Solve button's context menu: "Solve for x". Opened by the right button, the Menu key or
// Shift+F10 on the button.
#include <QMenu>

#include "datawin/solve_for_x.h"
#include "shell/menu_opener.h"
#include "shell/panel_window.h"
#include "toolkit/push_button.h"

namespace qrv::shell {

QMenu* PanelWindow::SolveMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName("Solve menu");
  menu->setToolTipsVisible(true);
  QAction* forX = menu->addAction("Solve for x");
  const SolveForXState state = SolveForXAvailable(panel_.Chosen());
  forX->setEnabled(state.Enabled);
  forX->setToolTip(QString::fromStdString(state.Reason));
  forX->setStatusTip(forX->toolTip());
  connect(forX, &QAction::triggered, this, [this] {
    // The row and the display show the root while the message lists them all.
    std::string message;
    Guarded([&] {
      message = panel_.FormulasCurrent() ? SolveForX(panel_.Chosen(), panel_.ParamValues) : "";
    });
    Mirror();
    if (!message.empty() && panel_.host) Guarded([&] { Say(*panel_.host, message); });
    FocusEquals();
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
  solve_->installEventFilter(
      new MenuOpener(solve_, [this](const QPoint& at) { ShowSolveMenu(at); }));
  solve_->setToolTip(solve_->toolTip() +
                     " (right click, the Menu key or Shift+F10: Solve for x, every value of the "
                     "x parameter that gives the display's value)");
}

}  // namespace qrv::shell
