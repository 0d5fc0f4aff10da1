// The Host of the windowed program: the message dialog, file dialogs, clipboard, printer and the
// windows, on Qt.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "base/host.h"

namespace qrv::shell {

// The picture the message dialogs show, shipped beside the program.
inline constexpr const char* kIconFileName = "qrvance4.ico";

class QtHost : public Host {
 public:
  // The picture every message dialog shows (the program's folder and "qrvance4.ico").
  void SetIconFile(const std::string& path) { iconFile_ = path; }
  const std::string& IconFile() const { return iconFile_; }
  // Dialogs open over this window when no other window of the program is active.
  void SetDialogParent(QWidget* parent) { parent_ = parent; }

  // A window shown and hidden as it is; or, for a window loaded on demand, a function that
  // shows (true) or hides (false) it.
  void RegisterWindow(WindowId id, QWidget* window);
  void RegisterWindow(WindowId id, std::function<void(bool show)> showHide,
                      std::function<QWidget*()> current = {});
  QWidget* Window(WindowId id) const;

  ConvAnswer Converse(const ConvRequest& request) override;
  std::string AskOpenFile(const FileDialogSettings& settings) override;
  std::string AskSaveFile(const FileDialogSettings& settings) override;
  void SetClipboardText(const std::string& text) override;
  void SetClipboardTable(const std::string& text, const std::string& csv) override;
  std::string ClipboardText() override;
  void SetClipboardPicture(Canvas& picture) override;
  bool PrintWindow(WindowId window) override;
  bool PrintPage(const std::vector<PrintItem>& items) override;
  void ShowWindow(WindowId window) override;
  void HideWindow(WindowId window) override;
  // The message dialog with "Stop waiting", closed by itself once `done()` holds.
  bool WaitFor(const std::string& message, const std::function<bool()>& done,
               double seconds) override;

 private:
  QWidget* DialogParent();

  struct Entry {
    QPointer<QWidget> Widget;
    std::function<void(bool)> ShowHide;
    std::function<QWidget*()> Current;
  };
  std::string iconFile_;
  QPointer<QWidget> parent_;
  QPointer<QWidget> lastActive_;
  std::map<WindowId, Entry> windows_;
};

}  // namespace qrv::shell
