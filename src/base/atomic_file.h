// Whole-file reads, atomic writes and locks of the data files and the saved pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/canvas.h"

namespace qrv {

// The bytes of a file, or nullopt when it cannot be opened or read or is not a regular file.
std::optional<std::string> ReadWholeFile(const std::string& path);

// At most `limit` bytes from the start of the file (memory follows the limit, never the
// file's size); nullopt when it cannot be opened or read or is not a regular file.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t limit);

// Opens a regular file (a link followed) for reading; -1 for anything else. A FIFO or a device
// is never waited on: opening one does not block.
int OpenRegularFile(const std::string& path);

// A regular file (a link followed).
bool FileExists(const std::string& path);

// Something is there (a link followed) that is not a regular file: a FIFO, a device, a
// folder. Reading one could wait for ever and writing one could too, so the data files refuse
// it.
bool IsSpecialFile(const std::string& path);
inline constexpr const char* kNotRegularFile = "it is not a regular file";

// The file a write of `path` changes: the final target of a symbolic link (a relative link
// read from the link's folder), else `path` itself.
std::string WriteTarget(const std::string& path);

// Writes `bytes` to a temporary file beside the target of `path` (see WriteTarget), flushes it
// to the disk and renames it over the target, so a write that fails (or is interrupted)
// leaves the old file as it was and a link stays a link. A new file takes mode 0666 less the
// umask, a replaced one keeps its mode. A target that exists but is no regular file (a FIFO,
// a device) is written through, never replaced, as an output the user names; a data file
// (`special` Refuse) refuses it with kNotRegularFile. On failure returns false with the reason
// in `error`.
enum class SpecialTarget { WriteThrough, Refuse };
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error,
                     SpecialTarget special = SpecialTarget::WriteThrough);

// Encodes the picture in memory and writes it atomically as `path`; no scratch file is made
// anywhere else. On failure returns false with the reason in `error`.
bool WritePictureAtomic(const std::string& path, Canvas& picture, PictureFormat format,
                        std::string& error);

// The last part of a path, for messages.
std::string FileName(const std::string& path);

// Sets the file aside under the first free name of path.bad, path.bad.1, path.bad.2, ...
// (never replacing an older copy) and puts that name in `aside`; false when that fails.
bool CopyAside(const std::string& path, std::string* aside = nullptr);

// An exclusive lock on a data file for the lifetime of the object, so that two instances
// never change the file from under each other: a flock on "<target>.lock" beside the file's
// write target. Waits while another instance holds it. Held() is false when the lock file
// cannot be opened (a folder that cannot be written); the caller then goes on without.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes the temporaries that killed writes of `path` left beside its write target, and
// returns how many. Call it holding the FileLock of `path`: every writer of the program holds
// that lock while its temporary exists, so any temporary found then is stale.
int RemoveStaleTemporaries(const std::string& path);

// What identifies a file's state on the disk: a change of any of these means another
// program (or instance) wrote it.
struct FileStamp {
  bool Exists = false;
  std::uint64_t Device = 0, Inode = 0, Size = 0;
  std::int64_t ModifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// For tests: while set, the next atomic writes stop after this many bytes of the temporary
// file, as a crash or a full disk would, and fail. -1 = off.
extern long TestWriteStopAfter;

}  // namespace qrv
