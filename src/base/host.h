// What only the desktop can do for the core. The shell implements it with Qt; tests use a
// scripted host that returns prepared answers and records what was asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"

namespace qrv {

class Canvas;

// The title of every message the program shows.
inline constexpr const char* kMessageCaption = "Quorvance 4 Message";

// The message dialog's request: the caller's side of the shared dialog variables.
struct ConvRequest {
  std::string Message;               // "\r\n" starts a new line
  std::string Caption;               // title line; "" leaves it empty
  std::vector<std::string> Buttons;  // 1 to 5 answer fields
  bool WantsText = false;
};

struct ConvAnswer {
  int Choice = 0;    // index of the clicked answer field
  std::string Text;  // the typed answer, when asked for
};

struct FileDialogSettings {
  std::string Title;
  std::string Filter;      // "Description|*.ext|Description|*.ext"
  std::string DefaultExt;  // without the dot
  int FilterIndex = 1;
  std::string InitialName;
};

enum class WindowId { Panel, Chart, Table, Plotter, About };

// A line of a printed page: text at a position in inches.
struct PrintItem {
  double X = 0, Y = 0;
  std::string Text;
  std::string Face = "Times New Roman";
  double Size = 12;
  bool Bold = false;
  bool Underline = false;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual ConvAnswer Converse(const ConvRequest& request) = 0;
  // The chosen path, or "" when the dialog was cancelled.
  virtual std::string AskOpenFile(const FileDialogSettings& settings) = 0;
  virtual std::string AskSaveFile(const FileDialogSettings& settings) = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  // A block of a table: as text, and as CSV for the programs that ask for text/csv; a
  // clipboard that holds text alone takes the text.
  virtual void SetClipboardTable(const std::string& text, const std::string& csv) {
    (void)csv;
    SetClipboardText(text);
  }
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardPicture(Canvas& picture) = 0;

  // Printing reports false when nothing was printed (no printer and no file chosen instead).
  virtual bool PrintWindow(WindowId window) = 0;
  virtual bool PrintPage(const std::vector<PrintItem>& items) = 0;

  virtual void ShowWindow(WindowId window) = 0;
  virtual void HideWindow(WindowId window) = 0;

  // Says `message` while it waits for `done()` (asked every few milliseconds) to be true, for
  // at most `seconds`; true when it was. A window lets the user stop waiting (false). By
  // default the message is said once through Converse and the wait cannot be stopped.
  virtual bool WaitFor(const std::string& message, const std::function<bool()>& done,
                       double seconds);
};

// Shows a message under the program's title with the given answer fields; returns the answer.
ConvAnswer Say(Host& host, const std::string& message, std::vector<std::string> buttons = {"OK"});

// Says each of `messages` that is not empty, in order.
void Tell(Host& host, const std::vector<std::string>& messages);

// A lock waiter that says a long wait through `host` (which may let the user stop it) and gives
// up after LockGiveUpSeconds; without a host it waits silently as long.
LockWaiter HostLockWaiter(Host* host);

}  // namespace qrv
