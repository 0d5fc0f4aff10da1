// Alone in its file: see WriteAll in atomic_file.h.
#include <unistd.h>

#include <cerrno>

#include "base/atomic_file.h"

namespace qrv {

bool WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace qrv
