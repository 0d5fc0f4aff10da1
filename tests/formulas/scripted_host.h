// A Host for the formula tests: answers the message dialog from a prepared list and records
// every request, keeps a clipboard of its own and counts focus requests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::test {

class ScriptedHost : public Host {
 public:
  std::deque<int> Answers;  // choices to give, in order; 0 once they run out
  std::vector<ConvRequest> Asked;
  std::string Clipboard;
  int FocusCount = 0;

  ConvAnswer Converse(const ConvRequest& request) override {
    Asked.push_back(request);
    ConvAnswer a;
    if (!Answers.empty()) {
      a.Choice = Answers.front();
      Answers.pop_front();
    }
    return a;
  }
  std::string AskOpenFile(const FileDialogSettings&) override { return ""; }
  std::string AskSaveFile(const FileDialogSettings&) override { return ""; }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardPicture(Canvas&) override {}
  bool PrintWindow(WindowId) override { return false; }
  bool PrintPage(const std::vector<PrintItem>&) override { return false; }
  void ShowWindow(WindowId) override {}
  void HideWindow(WindowId) override {}
  void FocusEquals() override { ++FocusCount; }
};

}  // namespace qrv::test
