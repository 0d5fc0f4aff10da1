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

PointerFigure ReadPointerFile(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return {};
  return DecodePointerFile(*bytes);
}

}  // namespace qrv
