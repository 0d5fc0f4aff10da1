// Reads arbitrary bytes as a table file: a table that loads is within its bounds, fills the
// grid as its counts say, and saves to a file that loads back the same.
#include "datawin/table_file.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"

namespace {

void CheckContent(const qrv::TableFileContent& t) {
  QRV_FUZZ_CHECK(t.Cols >= 1 && t.Cols <= qrv::kMaxTableCols);
  QRV_FUZZ_CHECK(t.Rows >= 1 && t.Rows <= qrv::kMaxTableRows);
  QRV_FUZZ_CHECK(static_cast<long>(t.Cols) * t.Rows <= qrv::kMaxTableCells);
  QRV_FUZZ_CHECK(t.Cells.size() == static_cast<std::size_t>(t.Cols) * t.Rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto content = qrv::ParseTableFile(bytes);
  if (!content) return 0;
  CheckContent(*content);

  qrv::TableData table;
  qrv::ApplyTableFile(*content, table);
  QRV_FUZZ_CHECK(table.Cols() == content->Cols && table.Rows() == content->Rows);
  QRV_FUZZ_CHECK(table.TableColumns == content->Cols - 1);
  QRV_FUZZ_CHECK(table.TableRows == content->Rows - 1);
  QRV_FUZZ_CHECK(table.ColWidths.size() == static_cast<std::size_t>(table.Cols()));
  QRV_FUZZ_CHECK(table.Row >= 0 && table.Row < table.Rows());
  QRV_FUZZ_CHECK(table.Col >= 0 && table.Col < table.Cols());
  (void)qrv::TableCsvText(table);

  // Saved and loaded again it is the same table; once saved, a second round changes nothing
  // (texts may lose characters the file's codepage cannot hold on the first).
  const std::string saved = qrv::TableFileBytes(table);
  const auto again = qrv::ParseTableFile(saved);
  QRV_FUZZ_CHECK(again.has_value());
  CheckContent(*again);
  QRV_FUZZ_CHECK(again->Cols == content->Cols && again->Rows == content->Rows);
  qrv::TableData table2;
  qrv::ApplyTableFile(*again, table2);
  QRV_FUZZ_CHECK(qrv::TableFileBytes(table2) == saved);
  return 0;
}
