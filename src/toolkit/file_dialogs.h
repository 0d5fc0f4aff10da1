// The standard open and save dialogs, set up from the program's dialog description.
#pragma once

#include <QString>
#include <string>

#include "base/host.h"

class QFileDialog;
class QWidget;

namespace qrv::shell {

// "Text (*.txt)|*.txt|All|*.*" -> {"Text (*.txt)", "All (*.*)"}, as Qt names filters.
QStringList QtFilters(const std::string& filter);

// Sets up an open (or save) dialog from the description: title, filters, the chosen filter, the
// default extension that follows the chosen filter, the initial name.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogSettings& settings, bool save);

// The chosen path, or "" when cancelled. Open: the file must exist. Save: asks before
// overwriting; the default extension is added when the name has none.
std::string AskOpenFileDialog(QWidget* parent, const FileDialogSettings& settings);
std::string AskSaveFileDialog(QWidget* parent, const FileDialogSettings& settings);

}  // namespace qrv::shell
