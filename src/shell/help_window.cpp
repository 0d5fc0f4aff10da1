/*
 * Cuts the user's part out of the README held in the program's resources and shows it in a
 * separate text window.
 */
#include "shell/help_window.h"

#include <QFile>
#include <QShortcut>
#include <QTextBrowser>

#include "toolkit/accessible.h"
#include "toolkit/geometry.h"

namespace qrv::shell {

QString HelpText() {
  QFile readme(":/help/README.md");
  if (!readme.open(QIODevice::ReadOnly)) return "The help text is missing from this build.";
  const QString text = QString::fromUtf8(readme.readAll());
  const qsizetype from = text.indexOf("\n## A short tour");
  const qsizetype to = text.indexOf("\n## The command line");
  if (from < 0) return text;
  // from + 1 skips the newline before the heading. With headings found at 100 and 900 this takes
  // 799 characters from 101; without an end heading after the start, -1 takes the rest.
  return text.mid(from + 1, to > from ? to - from - 1 : -1);
}

QWidget* OpenHelpWindow(QWidget* parent) {
  auto* help = new QTextBrowser(parent);
  // Makes the browser a window of its own although it has a parent.
  help->setWindowFlags(Qt::Window);
  help->setAttribute(Qt::WA_DeleteOnClose);
  help->setWindowTitle("Quorvance 4 Help");
  help->setObjectName("Help");
  help->setReadOnly(true);
  help->setOpenExternalLinks(true);
  help->setMarkdown(HelpText());
  Describe(help, "help");
  new QShortcut(QKeySequence(Qt::Key_Escape), help, help, &QWidget::close);
  help->resize(TwipsRect(0, 0, 9000, 9000).size());
  // Beside the calculator, not over it.
  if (parent) help->move(parent->window()->frameGeometry().topRight() + QPoint(8, 0));
  return help;
}

}  // namespace qrv::shell
