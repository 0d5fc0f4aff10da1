// The small editor of a learned formula's text: plain text in a monospace face, Save and
// Cancel. Save checks the text as an import does and replaces the formula under the formula
// file's lock; a text with a problem keeps the editor open with the message saying where.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace qrv::shell {

class FormulaEditor : public QDialog {
  Q_OBJECT
 public:
  // `save` is handed the text; it returns true when the formula was stored, and the editor
  // closes.
  FormulaEditor(const std::string& name, const std::string& text,
                std::function<bool(const std::string&)> save, QWidget* parent);

  QPlainTextEdit* Text() { return text_; }
  QPushButton* SaveButton() { return save_; }
  QPushButton* CancelButton() { return cancel_; }

  void Save();

 private:
  std::function<bool(const std::string&)> onSave_;
  QPlainTextEdit* text_ = nullptr;
  QPushButton *save_ = nullptr, *cancel_ = nullptr;
};

}  // namespace qrv::shell
