/*
 * Turns a pointer figure's text into matching angle and radius lists, all or nothing: the first
 * bad item yields an empty figure. The built-in figure is text too and takes the same path through
 * the decoder.
 */
#include "plotter/pointer_file.h"

#include "base/atomic_file.h"
#include "base/text_items.h"

namespace qrv {

PointerFigure DecodePointerFile(const std::string& bytes) {
  TextItems items(bytes);
  auto count = items.NextCount(0, kMaxPointerCount);
  if (!count) return {};
  PointerFigure figure;
  figure.Angle.reserve(static_cast<std::size_t>(*count));
  figure.Radius.reserve(static_cast<std::size_t>(*count));
  // Items after the last announced pair are not looked at.
  for (int i = 0; i < *count; ++i) {
    auto angle = items.NextNumber();
    if (!angle) return {};
    auto radius = items.NextNumber();
    if (!radius) return {};
    figure.Angle.push_back(*angle);
    figure.Radius.push_back(*radius);
  }
  return figure;
}

PointerFigure BuiltinPointerFigure() {
  // A shaft with its head, the pen lifted between them.
  return DecodePointerFile(
      "10\r\n90,40\r\n90,560\r\n95,480\r\n0,0\r\n90,560\r\n85,480\r\n0,0\r\n102,100\r\n"
      "90,40\r\n78,100\r\n");
}

PointerFigure ReadPointerFile(const std::string& path, std::string* refused) {
  const auto refuse = [&](const std::string& why) {
    if (refused)
      *refused = "The pointer figure " + path + " " + why + ", so the built-in one is drawn.";
    return BuiltinPointerFigure();
  };
  if (IsNonRegularFile(path)) return refuse("is not a regular file");
  // One byte past the limit is requested, so 1048577 bytes returned prove the file too long, while
  // a file of exactly 1048576 is still decoded.
  auto bytes = ReadFilePrefix(path, kMostPointerBytes + 1);
  if (!bytes) return {};
  if (bytes->size() > kMostPointerBytes) return refuse("is longer than any figure (1 MB)");
  return DecodePointerFile(*bytes);
}

}  // namespace qrv
