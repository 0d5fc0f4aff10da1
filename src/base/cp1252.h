// The data files hold single-byte text in Windows-1252; the core holds UTF-8. These two
// functions are the only place where one becomes the other.
#pragma once

#include <string>
#include <string_view>

namespace qrv {

// UTF-8 to Windows-1252: a character the code page lacks (or a broken UTF-8 sequence) becomes
// "?".
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same value, so every byte survives a round
// trip.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace qrv
