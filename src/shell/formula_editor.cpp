/*
 * A dialog that edits a text and hands it to a callback to store. The constructor wires the Save
 * button and the save shortcut to Save(), and Cancel to reject(); the dialog deletes itself once
 * closed, so it has to be created with new.
 */
#include "shell/formula_editor.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "toolkit/accessible.h"

namespace qrv::shell {

FormulaEditor::FormulaEditor(const std::string& name, const std::string& text,
                             std::function<bool(const std::string&)> save, QWidget* parent)
    : QDialog(parent), onSave_(std::move(save)) {
  setWindowTitle(QString::fromStdString("Edit Formula - " + name));
  setAttribute(Qt::WA_DeleteOnClose);
  text_ = new QPlainTextEdit(this);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  text_->setFont(mono);
  text_->setPlainText(QString::fromStdString(text));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setTabChangesFocus(true);
  Describe(text_, "formula text",
           "The formula as text: its name, notation, parameter rows and one step of its keys a "
           "line (see man 5 quorvance-formulas)");
  save_ = new QPushButton("&Save", this);
  cancel_ = new QPushButton("Cancel", this);
  Describe(save_, "Save", "Check the text and store it in place of the formula (Ctrl+S)");
  Describe(cancel_, "Cancel", "Close the editor and keep the formula as it was (Escape)");
  // Push buttons in a QDialog are auto-default, so Enter could press one of them; that is turned
  // off here.
  save_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(save_, &QPushButton::clicked, this, &FormulaEditor::Save);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* saveKey = new QShortcut(QKeySequence::Save, this);
  connect(saveKey, &QShortcut::activated, this, &FormulaEditor::Save);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  layout->addLayout(buttons);
  // Wide enough for a parameter row with a name of some length, tall enough for a formula of
  // a dozen steps.
  const QFontMetrics m(mono);
  // 72 letters by 26 lines: with an 8 pixel n and 16 pixel lines, 576 by 416 pixels.
  resize(m.horizontalAdvance(QLatin1Char('n')) * 72, m.lineSpacing() * 26);
  text_->setFocus();
}

void FormulaEditor::Save() {
  // The dialog closes only on true; on false, or with an empty callback, it stays open with the
  // text untouched.
  if (onSave_ && onSave_(text_->toPlainText().toStdString())) accept();
}

}  // namespace qrv::shell
