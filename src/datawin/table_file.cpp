/*
 * Turns a table into the bytes of a table file or CSV text, and turns table file bytes back into a
 * table. Writing and reading share one field order: three titles, the column count, the row count,
 * then the cells row by row. Parsing fills a separate TableFileContent and gives up at the first
 * bad field, so the live table changes only when ApplyTableFile is called with a complete result.
 * Text is UTF-8 in memory and in CSV, but Windows-1252 in the table file.
 */
#include "datawin/table_file.h"

#include <algorithm>
#include <cctype>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/numeric.h"

namespace qrv {

namespace {

constexpr const char* kLineEnd = "\r\n";

void AppendQuoted(std::string& out, const std::string& utf8) {
  out += '"';
  for (char ch : Utf8ToCp1252(utf8)) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
  out += kLineEnd;
}

// Reads the fields of a table file one at a time, as the classic sequential input reads them.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : s_(bytes) {}

  // The next field, or nullopt at the end of the file.
  std::optional<std::string> Next() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    // Only blanks and tabs were skipped, so an empty line still counts as an empty field; the end
    // is reported only when no byte is left.
    if (pos_ >= s_.size()) return std::nullopt;
    std::string field;
    if (s_[pos_] == '"') {
      ++pos_;
      while (pos_ < s_.size()) {
        char ch = s_[pos_++];
        // A doubled quote stands for one and the text goes on: "a""b" is read as a"b. A single
        // quote ends the text. Commas and line ends before it belong to the field.
        if (ch == '"') {
          if (pos_ < s_.size() && s_[pos_] == '"') {
            field += '"';
            ++pos_;
            continue;
          }
          break;
        }
        field += ch;
      }
      // Anything between the closing quote and the separator is not part of the field.
      while (pos_ < s_.size() && !IsSeparator(s_[pos_])) ++pos_;
    } else {
      while (pos_ < s_.size() && !IsSeparator(s_[pos_])) field += s_[pos_++];
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    }
    SkipSeparator();
    return field;
  }

 private:
  static bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }
  // CR LF is consumed as one separator; taken as two, every line end would add an empty field and
  // shift all that follow.
  void SkipSeparator() {
    if (pos_ >= s_.size()) return;
    if (s_[pos_] == '\r') {
      ++pos_;
      if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    } else {
      ++pos_;
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

void AppendCsvField(std::string& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

std::string TableFileBytes(const TableData& table) {
  std::string out;
  // Room for about 12 bytes a cell, 4 of them quotes and line end; longer texts just make the
  // string grow.
  out.reserve(static_cast<std::size_t>(table.Rows()) * static_cast<std::size_t>(table.Cols()) * 12 +
              256);
  AppendQuoted(out, table.TableTitleText);
  AppendQuoted(out, table.XAxisTitle);
  AppendQuoted(out, table.YAxisTitle);
  out += std::to_string(table.Cols()) + kLineEnd;
  out += std::to_string(table.Rows()) + kLineEnd;
  for (int r = 0; r < table.Rows(); ++r)
    for (int c = 0; c < table.Cols(); ++c) AppendQuoted(out, table.Cell(r, c));
  return out;
}

std::optional<TableFileContent> ParseTableFile(std::string_view bytes) {
  FieldReader reader(bytes);
  TableFileContent content;
  for (std::string* title : {&content.Title, &content.XTitle, &content.YTitle}) {
    auto field = reader.Next();
    if (!field) return std::nullopt;
    *title = Cp1252ToUtf8(*field);
  }
  auto cols = reader.Next();
  if (!cols) return std::nullopt;
  auto c = ParseWhole(*cols, 1, kMaxTableCols);
  auto rows = reader.Next();
  if (!rows) return std::nullopt;
  auto r = ParseWhole(*rows, 1, kMaxTableRows);
  // Each count can be in bounds while the product is not: 1000 columns by 10000 rows make 10000000
  // cells, ten times the limit. This is checked before any room is reserved for the cells.
  if (!c || !r || *c * *r > kMaxTableCells) return std::nullopt;
  content.Cols = static_cast<int>(*c);
  content.Rows = static_cast<int>(*r);
  const std::size_t count = static_cast<std::size_t>(*c) * static_cast<std::size_t>(*r);
  content.Cells.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto field = reader.Next();
    if (!field) return std::nullopt;
    content.Cells.push_back(Cp1252ToUtf8(*field));
  }
  return content;
}

void ApplyTableFile(const TableFileContent& content, TableData& table) {
  table.TableTitleText = content.Title;
  table.XAxisTitle = content.XTitle;
  table.YAxisTitle = content.YTitle;
  // Must come before the cells are stored, as it gives the grid their places; it also pulls the
  // selection inside the new size.
  table.SetSize(content.Rows, content.Cols);
  std::size_t i = 0;
  for (int r = 0; r < content.Rows; ++r)
    for (int c = 0; c < content.Cols; ++c) table.Cell(r, c) = content.Cells[i++];
  // A loaded column is as wide as its longest text needs, by the fill's rule.
  for (int c = 0; c < content.Cols; ++c) {
    // Starts from the usual width because SetSize keeps the old widths of remaining columns. Six
    // characters still fit in 600; nine give 900.
    double width = kGridColWidth;
    for (int r = 0; r < content.Rows; ++r)
      width = std::max(width, static_cast<double>(table.Cell(r, c).size()) * 100);
    table.ColWidths[static_cast<std::size_t>(c)] = width;
  }
  table.TableColumns = content.Cols - 1;
  table.TableRows = content.Rows - 1;
  table.NoColsCaption = GeneralFormat(table.TableColumns, true) + " Columns";
  table.NoRosCaption = GeneralFormat(table.TableRows, true) + " Rows";
  ++table.Version;
}

std::string BlockCsvText(const TableData& table, int r1, int r2, int c1, int c2) {
  std::string out;
  for (int r = std::max(r1, 0); r <= r2 && r < table.Rows(); ++r) {
    for (int c = std::max(c1, 0); c <= c2 && c < table.Cols(); ++c) {
      if (c > c1) out += ',';
      AppendCsvField(out, table.Cell(r, c));
    }
    out += kLineEnd;
  }
  return out;
}

std::string TableCsvText(const TableData& table) {
  return BlockCsvText(table, 0, table.Rows() - 1, 0, table.Cols() - 1);
}

bool IsCsvName(const std::string& path) {
  // Without this the subtraction below would wrap around for a shorter name.
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == ".csv";
}

bool WriteTable(const std::string& path, const TableData& table, std::string& error) {
  // The whole content is built in memory before the file is written.
  const std::string bytes = IsCsvName(path) ? TableCsvText(table) : TableFileBytes(table);
  return WriteFileAtomic(path, bytes, error);
}

}  // namespace qrv
