// A Host for the data window tests: prepared file names for the dialogs, and a record of every
// message, dialog, clipboard content, print and window shown.
#pragma once

#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::test {

class ScriptedHost : public Host {
 public:
  std::string OpenAnswer, SaveAnswer;  // "" = the dialog is cancelled
  std::vector<FileDialogSettings> OpenAsked, SaveAsked;
  std::vector<ConvRequest> Asked;
  std::string Clipboard;
  int PicturesCopied = 0;
  std::vector<WindowId> Printed, Shown;
  int FocusCount = 0;

  ConvAnswer Converse(const ConvRequest& request) override {
    Asked.push_back(request);
    return {};
  }
  std::string AskOpenFile(const FileDialogSettings& settings) override {
    OpenAsked.push_back(settings);
    return OpenAnswer;
  }
  std::string AskSaveFile(const FileDialogSettings& settings) override {
    SaveAsked.push_back(settings);
    return SaveAnswer;
  }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardPicture(Canvas&) override { ++PicturesCopied; }
  bool PrintWindow(WindowId window) override {
    Printed.push_back(window);
    return true;
  }
  bool PrintPage(const std::vector<PrintItem>&) override { return false; }
  void ShowWindow(WindowId window) override { Shown.push_back(window); }
  void HideWindow(WindowId) override {}
  void FocusEquals() override { ++FocusCount; }
};

}  // namespace qrv::test
