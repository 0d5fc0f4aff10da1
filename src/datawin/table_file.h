// The table file (*.qvt): one field per line, each ended by CR LF, texts between double quotes
// (a quote inside a text doubled), the two counts as plain integers. Also the table as CSV.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datawin/table_data.h"

namespace qrv {

// Bounds a table file's counts must keep.
constexpr int kMaxTableCols = 1000;
constexpr int kMaxTableRows = 10000;
constexpr long kMaxTableCells = 1000000;
// Longer than any table file holds (its cells are numbers as shown): such a file is refused
// without being read whole.
constexpr std::size_t kMostTableFileBytes = std::size_t(64) << 20;

// What a table file holds.
struct TableFileContent {
  std::string Title, XTitle, YTitle;  // UTF-8
  int Cols = 0, Rows = 0;             // grid totals, header column and row included
  std::vector<std::string> Cells;     // Rows x Cols, row by row from row 0
};

// The bytes of the table file for the table as it stands (Windows-1252 text).
std::string TableFileBytes(const TableData& table);

// Reads a table file's bytes: the three titles, the counts and the cell texts, separated by
// commas or line ends, quoted or not. nullopt when the file ends early, a count is not a whole
// number, or the counts are out of bounds.
std::optional<TableFileContent> ParseTableFile(std::string_view bytes);

// Makes the content the table: the grid's size and cells, the titles, the counts and their
// captions (with the leading blank of the general number format, as the spin buttons write
// them), each column as wide as its longest text needs (100 twips a character, at least the
// grid's usual width). The titles are not printed here.
void ApplyTableFile(const TableFileContent& content, TableData& table);

// The grid as shown, header row and column included, as CSV (RFC 4180, UTF-8, CR LF).
std::string TableCsvText(const TableData& table);
// The block of rows r1..r2 and columns c1..c2 (inclusive, within the grid) as CSV.
std::string BlockCsvText(const TableData& table, int r1, int r2, int c1, int c2);

// Writes the table to path, as CSV when the name ends in ".csv", else as a table file.
// Atomic; false with the reason in `error`.
bool WriteTable(const std::string& path, const TableData& table, std::string& error);

// True when the name ends in ".csv" (any case).
bool IsCsvName(const std::string& path);

}  // namespace qrv
