// Reads arbitrary bytes as the pointer figure: the figure is whole or empty, within its bound,
// made of numbers the plotter can draw.
#include "plotter/pointer_file.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qrv::PointerFigure figure = qrv::DecodePointerFile(bytes);
  QRV_FUZZ_CHECK(figure.Angle.size() == figure.Radius.size());
  QRV_FUZZ_CHECK(figure.PointerCount() <= qrv::kMaxPointerCount);
  for (int i = 0; i < figure.PointerCount(); ++i) {
    QRV_FUZZ_CHECK(std::isfinite(figure.Angle[i]) && std::isfinite(figure.Radius[i]));
  }
  const std::string path = qrv::fuzz::WriteScratch("pointer.grm", data, size);
  const qrv::PointerFigure fromFile = qrv::ReadPointerFile(path);
  QRV_FUZZ_CHECK(fromFile.Angle == figure.Angle && fromFile.Radius == figure.Radius);
  return 0;
}
