#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qrv {

long TestWriteStopAfter = -1;

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error) {
  std::string temp = path + ".tmpXXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t total = bytes.size();
  bool stopped = false;
  if (TestWriteStopAfter >= 0 && static_cast<std::size_t>(TestWriteStopAfter) < total) {
    total = static_cast<std::size_t>(TestWriteStopAfter);
    stopped = true;
  }
  std::size_t done = 0;
  while (done < total) {
    ssize_t n = ::write(fd, bytes.data() + done, total - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  bool ok = done == total && !stopped;
  if (!ok) error = stopped ? "the write was interrupted" : std::strerror(errno);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  // Like a file created by the program itself: readable by all, writable by the owner.
  if (ok) ::fchmod(fd, 0644);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool WritePictureAtomic(const std::string& path, Canvas& picture, PictureFormat format,
                        std::string& error) {
  const std::string bytes = picture.EncodePicture(format);
  if (bytes.empty()) {
    error = format == PictureFormat::Bmp ? "the picture could not be encoded as a bitmap"
                                         : "the picture could not be encoded as PNG";
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CopyAside(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return false;
  std::string error;
  return WriteFileAtomic(path + ".bad", *bytes, error);
}

}  // namespace qrv
