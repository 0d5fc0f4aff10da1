// Whole-file reads and atomic writes of the data files and the saved pictures.
#pragma once

#include <optional>
#include <string>

#include "base/canvas.h"

namespace qrv {

// The bytes of a file, or nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to the disk and
// renames it over `path`, so a write that fails (or is interrupted) leaves the old file as it
// was. On failure returns false with the reason in `error`.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string& error);

// Encodes the picture in memory and writes it atomically as `path`; no scratch file is made
// anywhere else. On failure returns false with the reason in `error`.
bool WritePictureAtomic(const std::string& path, Canvas& picture, PictureFormat format,
                        std::string& error);

// The last part of a path, for messages.
std::string FileName(const std::string& path);

// Copies the file to path + ".bad" (replacing an older copy); false when that fails.
bool CopyAside(const std::string& path);

// For tests: while set, the next atomic writes stop after this many bytes of the temporary
// file, as a crash or a full disk would, and fail. -1 = off.
extern long TestWriteStopAfter;

}  // namespace qrv
