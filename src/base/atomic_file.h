// Whole-file reads, atomic writes and locks of the data files and the saved pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
bool IsNonRegularFile(const std::string& path);
inline constexpr const char* kNotRegularFile = "it is not a regular file";

// The file a write of `path` changes: the final target of a symbolic link (a relative link
// read from the link's folder), else `path` itself.
std::string WriteTarget(const std::string& path);

// Writes `bytes` to a temporary file beside the target of `path` (see WriteTarget), flushes it
// to the disk and renames it over the target, so a write that fails (or is interrupted)
// leaves the old file as it was and a link stays a link. A new file takes mode 0666 less the
// umask, a replaced one keeps its mode. A target that exists but is no regular file (a FIFO,
// a device) is written through, never replaced, as an output the user names; a data file
// (`targetKind` Refuse) refuses it with kNotRegularFile. On failure returns false with the reason
// in `error`.
enum class NonRegularTarget { WriteThrough, Refuse };
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error,
                     NonRegularTarget targetKind = NonRegularTarget::WriteThrough);

// The same with the bytes given piece by piece: `next()` returns each piece in turn (valid
// until the next call), empty after the last. A large file is then never held whole, and the
// disk takes each piece while the next is made.
using BytePieces = std::function<std::string_view()>;
bool WriteFileAtomicPieces(const std::string& path, const BytePieces& next, std::string& error,
                           NonRegularTarget targetKind = NonRegularTarget::WriteThrough);

// Encodes the picture in memory and writes it atomically as `path`; no scratch file is made
// anywhere else. On failure returns false with the reason in `error`.
bool WritePictureAtomic(const std::string& path, Canvas& picture, PictureFormat format,
                        std::string& error);

// The picture format a file name asks for: ".svg" SVG, ".png" PNG (in any case), anything else
// a Windows bitmap, which the picture windows have always saved.
PictureFormat PictureFormatOf(const std::string& path);

// The last part of a path, for messages.
std::string FileName(const std::string& path);

// Sets the file aside under the first free name of path.bad, path.bad.1, path.bad.2, ...
// (never replacing an older copy) and puts that name in `aside`; false when that fails.
bool CopyAside(const std::string& path, std::string* aside = nullptr);

// How long a lock is waited for before the wait is said (LockNoticeSeconds) and before it is
// given up (LockGiveUpSeconds): an instance that holds a lock that long is stopped or hung.
extern double LockNoticeSeconds;
extern double LockGiveUpSeconds;
// How many lock waits this process gave up.
extern int LocksGivenUp;

// Calls `done` every few milliseconds until it is true (returns true) or `seconds` have passed
// (returns false).
bool PollUntil(const std::function<bool()>& done, double seconds);

// What a FileLock does once it has waited LockNoticeSeconds for another instance: `notice`
// says who holds the lock, `taken()` tries to take it once more. Returns true once taken, false
// to give up (the user stopped waiting, or LockGiveUpSeconds passed). Empty: waits silently.
using LockWaiter =
    std::function<bool(const std::string& notice, const std::function<bool()>& taken)>;

// An exclusive lock on a data file for the lifetime of the object, so that two instances
// never change the file from under each other: a flock on "<target>.lock" beside the file's
// write target. Waits while another instance holds it, through `waiter` once the wait is no
// longer short. Held() is false when the lock file cannot be opened (a folder that cannot be
// written; the caller then goes on without) and when the wait was given up (GaveUp(): the
// caller changes nothing).
class FileLock {
 public:
  explicit FileLock(const std::string& path, const LockWaiter& waiter = {});
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0 && !gaveUp_; }
  bool GaveUp() const { return gaveUp_; }

 private:
  int fd_ = -1;
  bool gaveUp_ = false;
};

// The process that holds the flock on the open file `fd`, as the system's lock table says;
// 0 when it does not say.
long LockHolder(int fd);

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

// Writes all of `size` bytes to `fd` (going on after an interrupted call); false with errno
// set when the system refuses. The data files' writes go through it. It is alone in its own
// file (write_all.cpp), so that a test program can link a stand-in that fails part-way, as a
// crash or a full disk would.
bool WriteAll(int fd, const char* data, std::size_t size);

}  // namespace qrv
