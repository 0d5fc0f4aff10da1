#include "toolkit/file_dialogs.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace qrv::shell {

QStringList QtFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QChar('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QChar(';'), QChar(' '));
    QString name = parts[i].trimmed();
    // Qt reads the patterns from the last parentheses of a filter's name.
    if (name.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")")))
      out << name;
    else
      out << QStringLiteral("%1 (%2)").arg(name, patterns);
  }
  if (out.isEmpty()) out << QStringLiteral("All files (*)");
  return out;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogSettings& settings, bool save) {
  dialog.setWindowTitle(QString::fromStdString(settings.Title));
  // The desktop's own dialog where there is one (the GTK or KDE dialog, or the desktop portal,
  // which a sandboxed program needs to reach the user's files); Qt draws its own elsewhere. Its
  // filters, default extension and initial name are the same either way.
  dialog.setOption(QFileDialog::DontUseNativeDialog, false);
  const QStringList filters = QtFilters(settings.Filter);
  dialog.setNameFilters(filters);
  const int index = std::max(1, settings.FilterIndex) - 1;
  if (index < filters.size()) dialog.selectNameFilter(filters[index]);
  const QString defaultExt = QString::fromStdString(settings.DefaultExt);
  if (!defaultExt.isEmpty()) dialog.setDefaultSuffix(defaultExt);
  // A name typed without an extension takes the chosen filter's own ("Table (*.csv)" gives
  // .csv), and the default one under a filter of every file.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, defaultExt](const QString& chosen) {
                     static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
                     const auto match = pattern.match(chosen);
                     dialog.setDefaultSuffix(match.hasMatch() ? match.captured(1) : defaultExt);
                   });
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!settings.InitialName.empty())
    dialog.selectFile(QString::fromStdString(settings.InitialName));
}

namespace {
std::string Run(QWidget* parent, const FileDialogSettings& settings, bool save) {
  QFileDialog dialog(parent);
  ConfigureFileDialog(dialog, settings, save);
  if (dialog.exec() != QDialog::Accepted) return "";
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? "" : files.first().toStdString();
}
}  // namespace

std::string AskOpenFileDialog(QWidget* parent, const FileDialogSettings& settings) {
  return Run(parent, settings, false);
}

std::string AskSaveFileDialog(QWidget* parent, const FileDialogSettings& settings) {
  return Run(parent, settings, true);
}

}  // namespace qrv::shell
