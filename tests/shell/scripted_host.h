// A Host for window tests: answers from a script, and a record of what was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::testing {

// Stands in for the desktop in window tests. A test fills the two queues before it acts, the code
// under test takes one entry from the front for each question, and the vectors and counters then
// show what was asked, in call order. A question is recorded before the script is looked at, so
// one that gets the default answer is still counted. Nothing resets the records between steps, so
// expected counts add up over a whole test.
class ScriptedHost : public Host {
 public:
  std::deque<ConvAnswer> Answers;  // the next Converse answers; an empty script answers 0
  std::deque<std::string> Files;   // the next chosen file names; empty = cancelled
  std::string Clipboard;

  std::vector<ConvRequest> Conversations;
  std::vector<FileDialogSettings> FileDialogs;
  std::vector<std::vector<PrintItem>> Pages;
  std::vector<WindowId> PrintedWindows, Shown, Hidden;
  int FocusCalls = 0;
  int Pictures = 0;

  ConvAnswer Converse(const ConvRequest& request) override {
    Conversations.push_back(request);
    if (Answers.empty()) return {};
    ConvAnswer a = Answers.front();
    Answers.pop_front();
    return a;
  }
  std::string AskOpenFile(const FileDialogSettings& settings) override {
    return NextFile(settings);
  }
  std::string AskSaveFile(const FileDialogSettings& settings) override {
    return NextFile(settings);
  }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardPicture(Canvas&) override { ++Pictures; }
  bool PrintWindow(WindowId window) override {
    PrintedWindows.push_back(window);
    return true;
  }
  bool PrintPage(const std::vector<PrintItem>& items) override {
    Pages.push_back(items);
    return true;
  }
  void ShowWindow(WindowId window) override { Shown.push_back(window); }
  void HideWindow(WindowId window) override { Hidden.push_back(window); }
  void FocusEquals() override { ++FocusCalls; }

 private:
  // Open and save dialogs share one queue and one record, so a script lists its names in the order
  // the dialogs come, whichever kind they are.
  std::string NextFile(const FileDialogSettings& settings) {
    FileDialogs.push_back(settings);
    if (Files.empty()) return "";
    std::string f = Files.front();
    Files.pop_front();
    return f;
  }
};

}  // namespace qrv::testing
