// The host of a command that runs without a window: messages go to standard error, questions
// get the answer the command stands for, and the clipboard lives in memory.
#pragma once

#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::cli {

class ConsoleHost : public Host {
 public:
  // How a question (a dialog with more than one answer) is answered.
  enum class Questions {
    FirstSilently,  // the command was asked to do it: "Yes", and nothing said
    LastAloud,      // nobody can be asked: the careful last answer, with the question told
  };

  explicit ConsoleHost(std::string prefix, Questions questions = Questions::LastAloud)
      : prefix_(std::move(prefix)), questions_(questions) {}

  ConvAnswer Converse(const ConvRequest& request) override;
  std::string AskOpenFile(const FileDialogSettings&) override { return ""; }
  std::string AskSaveFile(const FileDialogSettings&) override { return ""; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardPicture(Canvas&) override {}
  bool PrintWindow(WindowId) override { return false; }
  bool PrintPage(const std::vector<PrintItem>&) override { return false; }
  void ShowWindow(WindowId) override {}
  void HideWindow(WindowId) override {}

 private:
  std::string prefix_;
  Questions questions_;
  std::string clipboard_;
};

}  // namespace qrv::cli
