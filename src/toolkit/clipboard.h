// The system clipboard: text both ways, pictures out.
#pragma once

#include <QImage>
#include <string>

namespace qrv::shell {

void SetClipboardText(const std::string& text);
std::string ClipboardText();
void SetClipboardImage(const QImage& image);
QImage ClipboardImage();

}  // namespace qrv::shell
