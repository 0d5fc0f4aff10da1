#include "shell/qt_host.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "shell/converser.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {

void QtHost::RegisterWindow(WindowId id, QWidget* window) {
  windows_[id].Widget = window;
}

void QtHost::RegisterWindow(WindowId id, std::function<void(bool)> showHide,
                            std::function<QWidget*()> current) {
  Entry& e = windows_[id];
  e.ShowHide = std::move(showHide);
  e.Current = std::move(current);
}

QWidget* QtHost::Window(WindowId id) const {
  auto it = windows_.find(id);
  if (it == windows_.end()) return nullptr;
  if (it->second.Current) return it->second.Current();
  return it->second.Widget.data();
}

// A dialog belongs to the window the user is working in: a window manager raises a dialog's
// parent with it, so parenting every dialog to the main window buried the chart, table or
// plotter window under the calculator once their Load, Save or message was answered. While one
// dialog follows another (a message after a file dialog) no window is active yet, so the last
// window that was stays the parent.
QWidget* QtHost::DialogParent() {
  QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible() && !qobject_cast<QDialog*>(active)) lastActive_ = active;
  if (lastActive_ && lastActive_->isVisible()) return lastActive_.data();
  return parent_.data();
}

ConvAnswer QtHost::Converse(const ConvRequest& request) {
  return shell::Converse(request, iconFile_, DialogParent());
}

bool QtHost::WaitFor(const std::string& message, const std::function<bool()>& done,
                     double seconds) {
  ConvRequest request;
  request.Message = message;
  request.Caption = kMessageCaption;
  request.Buttons = {"Stop waiting"};
  ConverserDialog dialog(request, iconFile_, DialogParent());
  bool ok = false;
  QElapsedTimer waited;
  waited.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    ok = done();
    if (ok || waited.elapsed() >= seconds * 1000) dialog.accept();
  });
  poll.start(50);
  dialog.exec();
  return ok;
}

std::string QtHost::AskOpenFile(const FileDialogSettings& settings) {
  return AskOpenFileDialog(DialogParent(), settings);
}

std::string QtHost::AskSaveFile(const FileDialogSettings& settings) {
  return AskSaveFileDialog(DialogParent(), settings);
}

void QtHost::SetClipboardText(const std::string& text) {
  shell::SetClipboardText(text);
}

void QtHost::SetClipboardTable(const std::string& text, const std::string& csv) {
  shell::SetClipboardTextAnd(text, "text/csv", csv);
}

std::string QtHost::ClipboardText() {
  return shell::ClipboardText();
}

void QtHost::SetClipboardPicture(Canvas& picture) {
  const std::string bytes = picture.EncodePicture(PictureFormat::Bmp);
  QImage image;
  if (image.loadFromData(QByteArray::fromStdString(bytes), "BMP")) SetClipboardImage(image);
}

bool QtHost::PrintWindow(WindowId window) {
  QWidget* w = Window(window);
  if (!w) return false;
  return PrintImage(*this, w->grab().toImage());
}

bool QtHost::PrintPage(const std::vector<PrintItem>& items) {
  return PrintItems(*this, items);
}

void QtHost::ShowWindow(WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  if (it->second.ShowHide) {
    it->second.ShowHide(true);
  } else if (QWidget* w = it->second.Widget.data()) {
    w->show();
    w->raise();
    w->activateWindow();
  }
}

void QtHost::HideWindow(WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  if (it->second.ShowHide)
    it->second.ShowHide(false);
  else if (QWidget* w = it->second.Widget.data())
    w->hide();
}

}  // namespace qrv::shell
