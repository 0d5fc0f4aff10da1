// Converser: the program's own message and question box. A borderless black panel with an
// optional picture, the message in white, one to five coloured answer fields and an optional
// line for a typed answer. It shows itself modally; a click on a field answers.
#pragma once

#include <QDialog>
#include <array>

#include "base/host.h"
#include "shell/converser_layout.h"

class QLabel;
class QLineEdit;

namespace qrv::shell {

class PictureBox;
class LabelButton;

// Face and text colours of the answer fields: green, red, blue, purple, brown.
struct FieldColors {
  Color Face, Text;
};
extern const std::array<FieldColors, kConverserFields> kFeedbackColors;

// Text sizes measured with the fonts the dialog draws with, in twips at zoom 1.
TextMetrics QtTextMetrics();

class ConverserDialog : public QDialog {
  Q_OBJECT
 public:
  // iconFile "" (or a file that cannot be read) shows no picture.
  ConverserDialog(const ConvRequest& request, const std::string& iconFile,
                  QWidget* parent = nullptr);

  const ConverserLayout& Layout() const { return layout_; }
  bool HasIcon() const { return hasIcon_; }
  // The click on answer field i: records the answer and hides the dialog.
  void FeedbackClick(int i);
  ConvAnswer Answer() const { return answer_; }

  PictureBox* Field(int i) { return fields_[i]; }
  PictureBox* MessageBox() { return message_; }
  QLineEdit* Response() { return response_; }

 protected:
  // Escape gives the safe answer (SafeAnswer); no other way closes the dialog without one.
  void reject() override;
  // Space or Enter on a focused answer field chooses it.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  ConvRequest request_;
  ConverserLayout layout_;
  bool hasIcon_ = false;
  ConvAnswer answer_;
  LabelButton* topCaption_;
  QLabel* icon_;
  PictureBox* message_;
  QLineEdit* response_;
  std::array<PictureBox*, kConverserFields> fields_{};
};

// Fills, shows and reads the dialog in one call (the calling sequence of every caller).
ConvAnswer Converse(const ConvRequest& request, const std::string& iconFile,
                    QWidget* parent = nullptr);

}  // namespace qrv::shell
