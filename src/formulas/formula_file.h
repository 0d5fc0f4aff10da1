// The formula file "qrvnfmla.dat": records of 1656 bytes, record 1 holding the count of
// learned formulas in its first two bytes, then one record per formula. Integers are 16-bit
// little-endian, reals little-endian IEEE doubles, texts Windows-1252 padded with blanks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formulas/formula_record.h"

namespace qrv {

// The 1656 bytes of a record, field by field.
std::string EncodeFormulaRecord(const FormulaRecord& record);

// Reads a record from 1656 bytes at `data`; nullopt when a field is out of its bounds
// (StepCount 1..251, a recorded key 0..58, NotationIndex 0..1, an axis mark 0..2, a value that
// is not a finite number).
std::optional<FormulaRecord> DecodeFormulaRecord(const char* data);

// The whole file for these formulas: record 1 (the count, the rest zeros) and one record each.
std::string EncodeFormulaFile(const std::vector<FormulaRecord>& formulas);

// The same bytes a few records at a time, each piece in one buffer, so that a write of
// the file never holds all of it (1.6 MB when full). Next() is empty after the last piece; a
// piece lasts until the next call. The formulas must outlive the pieces.
class FormulaFilePieces {
 public:
  explicit FormulaFilePieces(const std::vector<FormulaRecord>& formulas);
  std::string_view Next();

 private:
  // Some 260 KB: smaller pieces cost the system more per byte written (64 KB ones took half
  // as long again), larger ones more fresh pages.
  static constexpr std::size_t kPieceRecords = 160;
  const std::vector<FormulaRecord>& formulas_;
  std::vector<char> buffer_;
  std::size_t next_ = 0;
};

struct FormulaFileRead {
  std::vector<FormulaRecord> Formulas;  // every record that could be read, in file order
  bool Exists = false;
  // Part of the file could not be read: a bad count, a record missing or out of bounds. The
  // formulas that could be read are still in Formulas.
  bool Damaged = false;
};

// The formulas of the file: record 1 gives the count, records 2.. the formulas. A bad count or
// a record missing or out of bounds marks it damaged.
FormulaFileRead ReadFormulaFile(const std::string& path);

// The same reading with each formula that could be read handed to `take` instead of kept
// (Formulas stays empty): for a caller that looks at one formula at a time. The record handed
// over lives only for the call.
FormulaFileRead ReadFormulaFile(const std::string& path,
                                const std::function<void(const FormulaRecord&)>& take);

// Record u + 1 (learned formula u, 1-based) read from the file afresh; nullopt when the file
// cannot be read, does not count u formulas, or the record is out of bounds. `count`, when
// given, receives the count the file states.
std::optional<FormulaRecord> ReadFormulaRecord(const std::string& path, int u,
                                               int* count = nullptr);

}  // namespace qrv
