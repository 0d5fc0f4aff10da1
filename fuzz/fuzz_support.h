// Helpers shared by the fuzz targets: a check that stops the run with a message (libFuzzer
// then keeps the input), a byte reader, and a private scratch file for readers that take a path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#define QRV_FUZZ_CHECK(cond)                                                  \
  do {                                                                        \
    if (!(cond)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

namespace qrv::fuzz {

// Takes the input byte by byte; past the end it gives zeros.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Text(std::size_t maxLength) {
    std::size_t n = Next() % (maxLength + 1);
    std::string s;
    while (n-- > 0 && !AtEnd()) s.push_back(static_cast<char>(Next()));
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A folder of this process's own under the temporary folder, made once and removed at exit.
struct Scratch {
  std::filesystem::path Folder;
  Scratch() {
    Folder = std::filesystem::temp_directory_path() / ("qrv-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
};

inline const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.Folder;
}

// Writes the input to a file of the given name in the scratch folder and returns its path.
inline std::string WriteScratch(const std::string& name, const std::uint8_t* data,
                                std::size_t size) {
  auto path = ScratchFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

inline bool ContainsNoCase(std::string_view text, std::string_view word) {
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < word.size() && same; ++j) {
      char c = text[i + j];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == word[j];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace qrv::fuzz
