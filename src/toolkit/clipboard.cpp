/*
 * Passes text and pictures to and from Qt's clipboard, with std::string text taken and returned as
 * UTF-8.
 */
#include "toolkit/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qrv::shell {

void SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SetClipboardTextAnd(const std::string& text, const char* mimeType, const std::string& data) {
  // Both types go into one object because each call that sets the clipboard replaces everything it
  // held.
  auto* mime = new QMimeData;
  mime->setText(QString::fromStdString(text));
  mime->setData(QString::fromLatin1(mimeType), QByteArray::fromStdString(data));
  QGuiApplication::clipboard()->setMimeData(mime);  // the clipboard owns it
}

std::string ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardImage(const QImage& image) {
  QGuiApplication::clipboard()->setImage(image);
}

QImage ClipboardImage() {
  // The image is null when the clipboard holds no picture.
  return QGuiApplication::clipboard()->image();
}

}  // namespace qrv::shell
