// The FORMULA list's text actions, as the main window's context menu offers them: the chosen
// learned formula as text on the clipboard or in the editor, formulas from the clipboard or a
// file, all of them into a file. Each checks what it reads as `formulas --import` does and
// changes the formula file under its lock; what is wrong is said through the host.
#pragma once

#include <optional>
#include <string>

#include "formulas/formula_record.h"
#include "formulas/panel.h"

namespace qrv {

// The file dialogs' settings: *.qvf text files by default.
FileDialogSettings FormulaTextOpenDialog();
FileDialogSettings FormulaTextSaveDialog();

// Which actions the chosen entry allows, with a reason for each that it does not.
struct FormulaTextAvailability {
  bool Chosen = false;  // a learned formula is chosen: Copy as text, Edit...
  bool Any = false;     // there is a learned formula: Export...
  std::string ChosenReason, AnyReason;
};
FormulaTextAvailability FormulaTextAvailable(const Panel& panel);

// "Copy as text": the chosen learned formula's text onto the clipboard.
void CopyFormulaText(Panel& panel);
// "Paste formula": the formulas of the clipboard's text.
void PasteFormulaText(Panel& panel);
// "Export...": every learned formula into a file the user names.
void ExportFormulaText(Panel& panel);
// "Import...": the formulas of a file the user names.
void ImportFormulaText(Panel& panel);

// "Edit...": the chosen learned formula and its text for the editor; nullopt (with the reason
// said) when none is chosen.
struct FormulaEdit {
  FormulaRecord Original;  // found again at Save, wherever it then stands
  std::string Text;
};
std::optional<FormulaEdit> BeginFormulaEdit(Panel& panel);
// The editor's Save: checks the text and replaces the formula with it under the lock. False
// (with what is wrong said) when the text has a problem or the formula is gone, so that the
// editor stays open.
bool SaveFormulaEdit(Panel& panel, const FormulaEdit& edit, const std::string& text);

}  // namespace qrv
