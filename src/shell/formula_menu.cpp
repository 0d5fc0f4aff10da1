// The FORMULA list's context menu: the learned formulas as text. Opened by the right button,
// the Menu key or Shift+F10 on the list or its name field.
#include <QLineEdit>
#include <QMenu>

#include "formulas/formula_text_actions.h"
#include "shell/formula_editor.h"
#include "shell/menu_opener.h"
#include "shell/panel_window.h"
#include "toolkit/choice_list.h"

namespace qrv::shell {

// Builds a fresh menu for the current state, with the lists brought up to date first so that what
// is enabled fits the formulas there now. Each `add` entry runs a free function on the panel under
// Guarded and mirrors afterwards. The caller shows the menu, which deletes itself on closing.
QMenu* PanelWindow::FormulaMenu() {
  Guarded([&] { panel_.ListsCurrent(); });
  Mirror();
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName("Formula menu");
  menu->setToolTipsVisible(true);
  const FormulaTextAvailability can = FormulaTextAvailable(panel_);
  auto add = [&](const char* text, const char* tip, bool enabled, const std::string& reason,
                 void (*action)(Panel&)) {
    QAction* a = menu->addAction(text);
    a->setEnabled(enabled);
    a->setToolTip(enabled ? tip : QString::fromStdString(reason));
    a->setStatusTip(a->toolTip());
    connect(a, &QAction::triggered, this, [this, action] {
      Guarded([&] { action(panel_); });
      Mirror();
    });
    return a;
  };
  add("&Copy as text", "Put the chosen formula on the clipboard as text", can.Chosen,
      can.ChosenReason, CopyFormulaText);
  add("&Paste formula", "Store the formulas of the text on the clipboard", true, "",
      PasteFormulaText);
  menu->addSeparator();
  add("&Export…", "Write every learned formula into a text file (*.qvf)", can.Any, can.AnyReason,
      ExportFormulaText);
  add("&Import…", "Store the formulas of a text file (*.qvf)", true, "", ImportFormulaText);
  menu->addSeparator();
  QAction* edit = menu->addAction("E&dit…");
  edit->setEnabled(can.Chosen);
  edit->setToolTip(can.Chosen ? "Mend the chosen formula's text without recording it again"
                              : QString::fromStdString(can.ChosenReason));
  edit->setStatusTip(edit->toolTip());
  connect(edit, &QAction::triggered, this, [this] { EditFormula(); });
  // What the name field's own menu offers stays at hand.
  QMenu* field = calcList_->lineEdit()->createStandardContextMenu();
  field->setTitle("Name &field");
  // Reparented so it goes away with this menu instead of staying a child of the field. The flags
  // are passed again because setParent alone would clear them and turn the popup into an embedded
  // widget.
  field->setParent(menu, field->windowFlags());
  menu->addSeparator();
  menu->addMenu(field);
  return menu;
}

void PanelWindow::ShowFormulaMenu(const QPoint& global) {
  QMenu* menu = FormulaMenu();
  menu->popup(global);
  // popup returns at once, so the first entry can be marked active here for the arrow keys to
  // start from.
  if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().front());
}

void PanelWindow::EditFormula() {
  std::optional<FormulaEdit> edit;
  Guarded([&] { edit = BeginFormulaEdit(panel_); });
  Mirror();
  // Still empty when the edit could not begin, or when Guarded caught an exception.
  if (!edit) return;
  // The lambda copies the edit, since the local one is gone long before Save is pressed. `saved`
  // stays false if an exception is caught, which keeps the editor open.
  auto* editor = new FormulaEditor(
      edit->Original.Name, edit->Text,
      [this, e = *edit](const std::string& text) {
        bool saved = false;
        Guarded([&] { saved = SaveFormulaEdit(panel_, e, text); });
        Mirror();
        return saved;
      },
      this);
  editor->setWindowModality(Qt::WindowModal);
  connect(editor, &QDialog::finished, this, [this] { FocusEquals(); });
  editor_ = editor;
  editor->show();
}

void PanelWindow::WireFormulaMenu() {
  for (QWidget* w :
       {static_cast<QWidget*>(calcList_), static_cast<QWidget*>(calcList_->lineEdit())}) {
    // The opener belongs to the list in both cases and places the menu under the list, even for a
    // key pressed in the name field.
    w->installEventFilter(
        new MenuOpener(calcList_, [this](const QPoint& at) { ShowFormulaMenu(at); }));
  }
  calcList_->setToolTip(calcList_->toolTip() +
                        " (right click, the Menu key or Shift+F10: the formula as text — copy, "
                        "paste, export, import, edit)");
}

}  // namespace qrv::shell
