/*
 * The picture pair of the recording canvas: encoding yields a short "BM" text, and loading accepts
 * a file that starts with those two bytes.
 */
#include "recording_canvas.h"

#include <fstream>

namespace qrv::test {

std::string RecordingCanvas::EncodePicture(PictureFormat) {
  if (EncodeFails) return {};
  return "BM" + std::to_string(Ops.size());
}

bool RecordingCanvas::LoadBitmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.rfind("BM", 0) != 0) return false;
  ++LoadedCount;
  return true;
}

}  // namespace qrv::test
