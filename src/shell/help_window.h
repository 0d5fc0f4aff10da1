// The help window F1 opens: the README's tour and its keyboard section, read only, so a user
// can learn the program without a terminal or a browser.
#pragma once

#include <QString>

class QWidget;

namespace qrv::shell {

// The help text (Markdown): the sections of the README from the tour up to the command line.
QString HelpText();

// A new help window, shown by the caller; it deletes itself when closed.
QWidget* OpenHelpWindow(QWidget* parent);

}  // namespace qrv::shell
