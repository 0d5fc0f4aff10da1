// Reads arbitrary bytes as the constants file: a file that reads at all holds at most the
// room of the memory list, and what it held writes back to a text that reads the same.
#include "formulas/constants_file.h"

#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto constants = qrv::DecodeConstantsFile(bytes);
  if (!constants) return 0;
  QRV_FUZZ_CHECK(constants->size() <= qrv::kMaxConstants);
  const std::string written = qrv::EncodeConstantsFile(*constants);
  const auto reread = qrv::DecodeConstantsFile(written);
  QRV_FUZZ_CHECK(reread.has_value());
  QRV_FUZZ_CHECK(reread->size() == constants->size());
  // Names may lose characters the file's codepage cannot hold, but once written they are
  // stable: a second round changes nothing.
  QRV_FUZZ_CHECK(qrv::EncodeConstantsFile(*reread) == written);
  return 0;
}
