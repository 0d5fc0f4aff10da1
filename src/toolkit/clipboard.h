// The system clipboard: text both ways, pictures out.
#pragma once

#include <QImage>
#include <string>

namespace qrv::shell {

void SetClipboardText(const std::string& text);
// The text, and the same content in a second type (its bytes as given) for programs that ask
// for that type.
void SetClipboardTextAnd(const std::string& text, const char* mimeType, const std::string& data);
std::string ClipboardText();
void SetClipboardImage(const QImage& image);
QImage ClipboardImage();

}  // namespace qrv::shell
