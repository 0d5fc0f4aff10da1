#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace qrv {

double LockNoticeSeconds = 1;
double LockGiveUpSeconds = 30;
int LocksGivenUp = 0;

namespace {

constexpr const char* kTempMark = ".tmp";  // a temporary is "<target>.tmp" + 6 characters

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t CurrentUmask() {
  // Read without changing it where the system says it; else set and restore at once.
  if (const auto status = ReadFilePrefix("/proc/self/status", 65536)) {
    const std::size_t at = status->find("\nUmask:");
    if (at != std::string::npos)
      return static_cast<mode_t>(std::stoul(status->substr(at + 7), nullptr, 8));
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// A FIFO, a device or another file that is not a regular one: written as it is, as a shell
// redirection would.
bool WriteThrough(const std::string& target, const BytePieces& next, std::string& error) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (std::string_view piece = next(); ok && !piece.empty(); piece = next()) {
    ok = WriteAll(fd, piece.data(), piece.size());
  }
  if (!ok) error = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  return ok;
}

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kTempMark;
  return entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

int OpenRegularFile(const std::string& path) {
  // Without O_NONBLOCK the open of a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // read(2), not a C++ stream: the window process then never sets up the streams' locale
  // machinery (about 0.1 MiB), and a file is read in one piece where its size is known (a
  // formula file is 1.6 MB when full). A file that grows meanwhile is read on to its end.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && st.st_size > 0;
  // One byte past the size, so that the read that finds the end is the first.
  std::string bytes(sized ? static_cast<std::size_t>(st.st_size) + 1 : 65536, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t limit) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  std::vector<char> block(65536);
  bool ok = true;
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, block.data(), std::min(block.size(), limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsNonRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string WriteTarget(const std::string& path) {
  std::string target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return target;
    std::string link(buffer.data(), static_cast<std::size_t>(n));
    target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
  }
  return target;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error,
                     NonRegularTarget targetKind) {
  bool given = false;
  const BytePieces whole = [&]() -> std::string_view {
    if (given) return {};
    given = true;
    return bytes;
  };
  return WriteFileAtomicPieces(path, whole, error, targetKind);
}

bool WriteFileAtomicPieces(const std::string& path, const BytePieces& next, std::string& error,
                           NonRegularTarget targetKind) {
  const std::string target = WriteTarget(path);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    if (targetKind == NonRegularTarget::WriteThrough) return WriteThrough(target, next, error);
    error = kNotRegularFile;
    return false;
  }
  const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());

  std::string temp = target + kTempMark + "XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (std::string_view piece = next(); ok && !piece.empty(); piece = next()) {
    ok = WriteAll(fd, piece.data(), piece.size());
  }
  if (!ok) error = std::strerror(errno);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok) {
    // The replaced file's owner where we may give it (as root), and its mode.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
      [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ::fchmod(fd, mode);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with its folder.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WritePictureAtomic(const std::string& path, Canvas& picture, PictureFormat format,
                        std::string& error) {
  const std::string bytes = picture.EncodePicture(format);
  if (bytes.empty()) {
    error = format == PictureFormat::Bmp   ? "the picture could not be encoded as a bitmap"
            : format == PictureFormat::Png ? "the picture could not be encoded as PNG"
                                           : "the picture could not be encoded as SVG";
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

PictureFormat PictureFormatOf(const std::string& path) {
  auto endsWith = [&path](std::string_view tail) {
    if (path.size() < tail.size()) return false;
    for (std::size_t k = 0; k < tail.size(); ++k) {
      char c = path[path.size() - tail.size() + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != tail[k]) return false;
    }
    return true;
  };
  if (endsWith(".svg")) return PictureFormat::Svg;
  if (endsWith(".png")) return PictureFormat::Png;
  return PictureFormat::Bmp;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CopyAside(const std::string& path, std::string* aside) {
  const std::string target = WriteTarget(path);
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return false;
  for (int n = 0; n < 10000; ++n) {
    const std::string name = target + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
    // A second name for the same bytes: instant at any size, and the save that follows
    // renames a new file over the old name only.
    if (::link(target.c_str(), name.c_str()) == 0) {
      if (aside) *aside = name;
      return true;
    }
    if (errno == EEXIST) continue;
    // Where the folder takes no links, a copy, created only where no file is.
    const int out =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0666);
    if (out < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    std::vector<char> block(1 << 20);
    while (ok) {
      const ssize_t got = ::read(in, block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      ok = WriteAll(out, block.data(), static_cast<std::size_t>(got));
    }
    if (in >= 0) ::close(in);
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (!ok) {
      ::unlink(name.c_str());
      return false;
    }
    if (aside) *aside = name;
    return true;
  }
  return false;
}

bool PollUntil(const std::function<bool()>& done, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

long LockHolder(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return 0;
  const auto table = ReadFilePrefix("/proc/locks", 1 << 20);
  if (!table) return 0;
  // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder, then the device (major and
  // minor in hex) and the inode of the locked file.
  char mine[64];
  std::snprintf(mine, sizeof mine, " %02x:%02x:%llu ", ::major(st.st_dev), ::minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::size_t start = 0;
  while (start < table->size()) {
    std::size_t end = table->find('\n', start);
    if (end == std::string::npos) end = table->size();
    const std::string line = table->substr(start, end - start) + " ";
    start = end + 1;
    const std::size_t at = line.find(mine);
    if (line.find("FLOCK") == std::string::npos || at == std::string::npos) continue;
    const std::size_t pidEnd = line.find_last_not_of(' ', at);
    const std::size_t pidStart = line.find_last_of(' ', pidEnd);
    if (pidEnd == std::string::npos || pidStart == std::string::npos) continue;
    const long pid = std::strtol(line.c_str() + pidStart + 1, nullptr, 10);
    if (pid > 0) return pid;
  }
  return 0;
}

FileLock::FileLock(const std::string& path, const LockWaiter& waiter) {
  const std::string lockPath = WriteTarget(path) + ".lock";
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd_ < 0) fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) return;
  bool failed = false;
  const auto taken = [this, &failed] {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    failed = errno != EWOULDBLOCK && errno != EINTR;
    return failed;
  };
  // A short wait is an instance at its work and says nothing; a long one is said once (an
  // instance stopped with Ctrl-Z holds the lock for ever) and has an end.
  bool got = PollUntil(taken, LockNoticeSeconds);
  if (!got) {
    const long holder = LockHolder(fd_);
    const std::string notice =
        "Another instance of the program" +
        (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) + " is using " +
        path + ". Waiting for it to finish...";
    const double rest = std::max(0.0, LockGiveUpSeconds - LockNoticeSeconds);
    got = waiter ? waiter(notice, taken) : PollUntil(taken, rest);
  }
  if (failed) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (!got) {
    gaveUp_ = true;
    ++LocksGivenUp;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

int RemoveStaleTemporaries(const std::string& path) {
  const std::string target = WriteTarget(path);
  const std::string folder = FolderOf(target);
  const std::string name = FileName(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, name)) stale.push_back(folder + "/" + entry->d_name);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& file : stale) {
    struct stat st;
    // Only regular files of ours: never a link or whatever else stands under such a name.
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(file.c_str()) == 0)
      ++removed;
  }
  return removed;
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  stamp.Device = static_cast<std::uint64_t>(st.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.Size = static_cast<std::uint64_t>(st.st_size);
  stamp.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace qrv
