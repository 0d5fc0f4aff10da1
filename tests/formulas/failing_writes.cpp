/*
 * Writes a buffer to a file descriptor, carrying on after short or interrupted writes, and can
 * break off early to report failure with errno set to EIO.
 */
#include "failing_writes.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "base/atomic_file.h"

namespace qrv {

namespace test {
long WriteStopAfter = -1;
}  // namespace test

bool WriteAll(int fd, const char* data, std::size_t size) {
  // The limit counts anew for each call: at 40, a buffer of 40 bytes succeeds and one of 41 fails.
  const bool stop = test::WriteStopAfter >= 0 && static_cast<std::size_t>(test::WriteStopAfter) < size;
  const std::size_t total = stop ? static_cast<std::size_t>(test::WriteStopAfter) : size;
  std::size_t done = 0;
  while (done < total) {
    const ssize_t n = ::write(fd, data + done, total - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (stop) errno = EIO;
  return !stop;
}

}  // namespace qrv
