#include "toolkit/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qrv::shell {

void SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardImage(const QImage& image) {
  QGuiApplication::clipboard()->setImage(image);
}

QImage ClipboardImage() {
  return QGuiApplication::clipboard()->image();
}

}  // namespace qrv::shell
