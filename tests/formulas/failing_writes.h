// The formula tests' stand-in for the data files' low-level write (linked in place of the
// program's, see WriteAll): while StopAfter is set, a write stops after that many bytes and
// fails, as a crash or a full disk would.
#pragma once

namespace qrv::test {

// -1 = off: every write is made in full.
extern long WriteStopAfter;

}  // namespace qrv::test
