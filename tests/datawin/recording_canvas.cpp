#include "recording_canvas.h"

#include <fstream>

namespace qrv::test {

bool RecordingCanvas::SaveBitmap(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (SaveFails) {
    out << "B";
    return false;
  }
  out << "BM" << Ops.size();
  return static_cast<bool>(out);
}

bool RecordingCanvas::LoadBitmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.rfind("BM", 0) != 0) return false;
  ++LoadedCount;
  return true;
}

}  // namespace qrv::test
