// The Host of every test: answers from a script, and a record of everything it was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::test {

class ScriptedHost : public Host {
 public:
  // The script.
  std::deque<ConvAnswer> Answers;  // the next message answers; none left answers the first field
  std::deque<std::string> Files;   // the next chosen file names; none left = cancelled
  std::string Clipboard;           // the clipboard's text, both ways
  std::string ClipboardCsv;        // the CSV a table's Copy put beside the text
  bool PrinterWorks = true;        // false: every print reports that nothing was printed

  // The record.
  std::vector<ConvRequest> Conversations;
  std::vector<FileDialogSettings> FileDialogs;  // open and save dialogs alike, in order
  std::vector<std::vector<PrintItem>> Pages;
  std::vector<WindowId> PrintedWindows, Shown, Hidden;
  Canvas* ClipboardPicture = nullptr;  // the last picture put on the clipboard
  int Pictures = 0;                    // how many were put there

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
  void SetClipboardTable(const std::string& text, const std::string& csv) override {
    Clipboard = text;
    ClipboardCsv = csv;
  }
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardPicture(Canvas& picture) override {
    ClipboardPicture = &picture;
    ++Pictures;
  }
  bool PrintWindow(WindowId window) override {
    PrintedWindows.push_back(window);
    return PrinterWorks;
  }
  bool PrintPage(const std::vector<PrintItem>& items) override {
    Pages.push_back(items);
    return PrinterWorks;
  }
  void ShowWindow(WindowId window) override { Shown.push_back(window); }
  void HideWindow(WindowId window) override { Hidden.push_back(window); }

 private:
  std::string NextFile(const FileDialogSettings& settings) {
    FileDialogs.push_back(settings);
    if (Files.empty()) return "";
    std::string f = Files.front();
    Files.pop_front();
    return f;
  }
};

}  // namespace qrv::test
