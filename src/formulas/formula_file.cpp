#include "formulas/formula_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "calc/keys.h"

namespace qrv {

namespace {

// Up to `size` bytes from fd, fewer only at the file's end; -1 when the file cannot be read.
// (read(2), not a C++ stream: the window process sets up no stream locale.)
long ReadUpTo(int fd, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

// The file descriptor of an open file, closed when it goes.
struct OpenFile {
  explicit OpenFile(const std::string& path) : fd(OpenRegularFile(path)) {}
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
};

// The blanks at the end of text, counted eight at a time while they last: the padding of the
// 128-byte fields is most of a formula file.
std::size_t TrailingBlanks(std::string_view text) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
  std::size_t end = text.size();
  std::uint64_t eight;
  while (end >= 8 && (std::memcpy(&eight, text.data() + end - 8, 8), eight == kEightBlanks))
    end -= 8;
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.size() - end;
}

void PutInt16(char* out, int offset, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  out[offset] = static_cast<char>(u & 0xFF);
  out[offset + 1] = static_cast<char>(u >> 8);
}

std::int16_t GetInt16(const char* data, int offset) {
  auto lo = static_cast<unsigned char>(data[offset]);
  auto hi = static_cast<unsigned char>(data[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// Count 16-bit integers from `offset` on; on a little-endian machine the file's bytes are them.
void GetInt16s(const char* data, int offset, std::int16_t* out, int count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, data + offset, sizeof(std::int16_t) * static_cast<std::size_t>(count));
  } else {
    for (int i = 0; i < count; ++i) out[i] = GetInt16(data, offset + 2 * i);
  }
}

void PutDouble(char* out, int offset, double v) {
  auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

double GetDouble(const char* data, int offset) {
  std::uint64_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, data + offset, sizeof bits);
  } else {
    for (int i = 0; i < 8; ++i) {
      bits |= std::uint64_t(static_cast<unsigned char>(data[offset + i])) << (8 * i);
    }
  }
  return std::bit_cast<double>(bits);
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

void PutText(char* out, int offset, const std::string& text) {
  std::size_t used = 0;
  // An ASCII text (nearly all, and every empty one) is its own bytes: no conversion.
  if (IsAscii(text)) {
    used = std::min<std::size_t>(text.size(), kNameBytes);
    std::memcpy(out + offset, text.data(), used);
  } else {
    const std::string bytes = Utf8ToCp1252(text);
    used = std::min<std::size_t>(bytes.size(), kNameBytes);
    std::memcpy(out + offset, bytes.data(), used);
  }
  std::memset(out + offset + used, ' ', kNameBytes - used);
}

// The record's bytes into the kFormulaRecordBytes at `out`, which are zero.
void EncodeRecordInto(char* out, const FormulaRecord& r) {
  namespace off = formula_offset;
  PutText(out, off::kName, r.Name);
  PutInt16(out, off::kStepCount, r.StepCount);
  PutInt16(out, off::kNotationIndex, static_cast<std::int16_t>(r.NotationIndex));
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out + off::kKeys, r.Keys.data(), sizeof r.Keys);
  } else {
    for (int i = 0; i < kKeySlots; ++i) PutInt16(out, off::kKeys + 2 * i, r.Keys[i]);
  }
  for (int i = 0; i < kBaySize; ++i) {
    PutDouble(out, off::kFromValues + 8 * i, r.FromValues[i]);
    PutText(out, off::kParamNames + kNameBytes * i, r.ParamNames[i]);
    PutInt16(out, off::kAxisMarks + 2 * i, static_cast<std::int16_t>(r.AxisMarks[i]));
    PutDouble(out, off::kToValues + 8 * i, r.ToValues[i]);
  }
}

// The field's text without its padding (a blank is the same in both codes, so the padding is
// cut before the text is converted).
std::string GetText(const char* data, int offset) {
  const std::size_t used = kNameBytes - TrailingBlanks(std::string_view(data + offset, kNameBytes));
  const std::string_view bytes(data + offset, used);
  return IsAscii(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

}  // namespace

std::string FitField(const std::string& text) {
  std::string bytes = Utf8ToCp1252(text);
  if (bytes.size() > kNameBytes) bytes.resize(kNameBytes);
  bytes.resize(kNameBytes, ' ');
  return Cp1252ToUtf8(bytes);
}

std::string FieldText(const std::string& text) {
  if (IsAscii(text)) {
    const std::string_view kept = std::string_view(text).substr(0, kNameBytes);
    return std::string(kept.substr(0, kept.size() - TrailingBlanks(kept)));
  }
  std::string bytes = Utf8ToCp1252(text);
  if (bytes.size() > kNameBytes) bytes.resize(kNameBytes);
  bytes.resize(bytes.size() - TrailingBlanks(bytes));
  return Cp1252ToUtf8(bytes);
}

std::string TrimRight(const std::string& text) {
  return text.substr(0, text.size() - TrailingBlanks(text));
}

std::string_view TrimRightView(std::string_view text) {
  return text.substr(0, text.size() - TrailingBlanks(text));
}

std::string EncodeFormulaRecord(const FormulaRecord& r) {
  std::string out(kFormulaRecordBytes, '\0');
  EncodeRecordInto(out.data(), r);
  return out;
}

namespace {

// Reads the record at `data` into r; false when a field is out of its bounds (r is then partly
// filled). Filling a record in place spares a list of them a copy of each.
bool DecodeInto(const char* data, FormulaRecord& r) {
  namespace off = formula_offset;
  r.Name = GetText(data, off::kName);
  r.StepCount = GetInt16(data, off::kStepCount);
  const std::int16_t notation = GetInt16(data, off::kNotationIndex);
  r.NotationIndex = static_cast<Notation>(notation);
  if (r.StepCount < 1 || r.StepCount > kKeySlots) return false;
  if (notation != 0 && notation != 1) return false;
  GetInt16s(data, off::kKeys, r.Keys.data(), kKeySlots);
  for (int i = 1; i < r.StepCount; ++i) {
    if (r.Keys[i] < 0 || r.Keys[i] >= kKeyCount) return false;
  }
  for (int i = 0; i < kBaySize; ++i) {
    r.FromValues[i] = GetDouble(data, off::kFromValues + 8 * i);
    r.ParamNames[i] = GetText(data, off::kParamNames + kNameBytes * i);
    const std::int16_t mark = GetInt16(data, off::kAxisMarks + 2 * i);
    r.AxisMarks[i] = static_cast<AxisMark>(mark);
    r.ToValues[i] = GetDouble(data, off::kToValues + 8 * i);
    if (mark < 0 || mark > 2) return false;
    if (!std::isfinite(r.FromValues[i]) || !std::isfinite(r.ToValues[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<FormulaRecord> DecodeFormulaRecord(const char* data) {
  FormulaRecord r;
  if (!DecodeInto(data, r)) return std::nullopt;
  return r;
}

std::string EncodeFormulaFile(const std::vector<FormulaRecord>& formulas) {
  std::string out;
  out.reserve(kFormulaRecordBytes * (formulas.size() + 1));
  FormulaFilePieces pieces(formulas);
  for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) out += piece;
  return out;
}

FormulaFilePieces::FormulaFilePieces(const std::vector<FormulaRecord>& formulas)
    : formulas_(formulas), buffer_(kPieceRecords * kFormulaRecordBytes) {}

std::string_view FormulaFilePieces::Next() {
  // Record 0 is the header; record u + 1 is formula u.
  const std::size_t total = formulas_.size() + 1;
  if (next_ >= total) return {};
  const std::size_t count = std::min(kPieceRecords, total - next_);
  std::fill_n(buffer_.data(), count * kFormulaRecordBytes, '\0');
  for (std::size_t k = 0; k < count; ++k, ++next_) {
    char* at = buffer_.data() + k * kFormulaRecordBytes;
    if (next_ == 0) {
      PutInt16(at, 0, static_cast<std::int16_t>(formulas_.size()));
    } else {
      EncodeRecordInto(at, formulas_[next_ - 1]);
    }
  }
  return {buffer_.data(), count * kFormulaRecordBytes};
}

namespace {

// Reads the formulas of the file into the records `slot(count)` gives, one call a record;
// `read(record, ok)` hears whether each could be read.
template <typename Slot, typename Read>
FormulaFileRead ReadRecords(const std::string& path, Slot slot, Read read) {
  FormulaFileRead result;
  if (!FileExists(path)) return result;
  result.Exists = true;
  const OpenFile in(path);
  if (in.fd < 0) {
    result.Damaged = true;
    return result;
  }
  // Read a block of records at a time, so that a full file (1.6 MB) is never held whole, and
  // only as far as the count names.
  constexpr std::size_t kBlockRecords = 32;
  std::vector<char> block(kBlockRecords * kFormulaRecordBytes);
  const long got = ReadUpTo(in.fd, block.data(), kFormulaRecordBytes);
  if (got < 0) {
    result.Damaged = true;
    return result;
  }
  const auto head = static_cast<std::size_t>(got);
  if (head == 0) return result;  // an empty file holds no formulas
  if (head < 2) {
    result.Damaged = true;
    return result;
  }
  const int count = GetInt16(block.data(), 0);
  if (count < 0 || count > kMaxUserFormulas) {
    result.Damaged = true;
    return result;
  }
  for (int u = 1; u <= count;) {
    const std::size_t want =
        std::min<std::size_t>(kBlockRecords, static_cast<std::size_t>(count - u + 1));
    const long n = ReadUpTo(in.fd, block.data(), want * kFormulaRecordBytes);
    const std::size_t whole = n < 0 ? 0 : static_cast<std::size_t>(n) / kFormulaRecordBytes;
    for (std::size_t k = 0; k < whole; ++k, ++u) {
      FormulaRecord& record = slot(count);
      const bool ok = DecodeInto(block.data() + k * kFormulaRecordBytes, record);
      if (!ok) result.Damaged = true;
      read(record, ok);
    }
    if (whole < want) {
      result.Damaged = true;  // the file ends before the count says, or cannot be read
      break;
    }
  }
  return result;
}

}  // namespace

FormulaFileRead ReadFormulaFile(const std::string& path) {
  std::vector<FormulaRecord> formulas;
  FormulaFileRead result = ReadRecords(
      path,
      [&](int count) -> FormulaRecord& {
        // Each record is decoded where the list keeps it.
        if (formulas.empty()) formulas.reserve(static_cast<std::size_t>(count));
        return formulas.emplace_back();
      },
      [&](const FormulaRecord&, bool ok) {
        if (!ok) formulas.pop_back();
      });
  result.Formulas = std::move(formulas);
  return result;
}

FormulaFileRead ReadFormulaFile(const std::string& path,
                                const std::function<void(const FormulaRecord&)>& take) {
  // One record is filled again and again: its texts keep their room, and nothing grows with
  // the count.
  FormulaRecord scratch;
  return ReadRecords(
      path, [&](int) -> FormulaRecord& { return scratch; },
      [&](const FormulaRecord& record, bool ok) {
        if (ok) take(record);
      });
}

std::optional<FormulaRecord> ReadFormulaRecord(const std::string& path, int u, int* count) {
  if (u < 1 || u > kMaxUserFormulas) return std::nullopt;
  const OpenFile in(path);
  if (in.fd < 0) return std::nullopt;
  char head[2];
  if (ReadUpTo(in.fd, head, 2) != 2) return std::nullopt;
  if (count) *count = GetInt16(head, 0);
  if (GetInt16(head, 0) < u) return std::nullopt;
  char buffer[kFormulaRecordBytes];
  if (::lseek(in.fd, static_cast<off_t>(u) * kFormulaRecordBytes, SEEK_SET) < 0)
    return std::nullopt;
  if (ReadUpTo(in.fd, buffer, kFormulaRecordBytes) != static_cast<long>(kFormulaRecordBytes))
    return std::nullopt;
  return DecodeFormulaRecord(buffer);
}

}  // namespace qrv
