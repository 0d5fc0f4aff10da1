// The text form of learned formulas: one block of lines per formula, to read, mail, mend and
// keep under version control, that reads back into exactly the record it came from. UTF-8,
// lines ending in a line feed (a carriage return before it is allowed):
//
//   formula Rectangle Area
//   notation ALG
//   param 1 from 0 to 10 axis x name Width
//   param 2 from 3 to 4 axis y name Height
//   keys
//     m1
//     *
//     m2
//     =
//   end
//
// - "formula NAME" begins a block and "end" closes it; NAME is the rest of the line after one
//   blank, as are the parameter names after "name".
// - "notation ALG" or "notation RPN", the entry notation the keys were recorded in.
// - One "param" line per parameter row in use (a name, a value other than 0, or an axis mark);
//   a row without one is empty. Axis x, y or none.
// - After "keys", the keys up to "end" as the tokens of the keys command (m1..m7 for the
//   parameters' values), any number to a line; the writer puts one step on a line: a number
//   typed digit by digit, or one key.
// - Numbers with a point and in their shortest form that reads back as the same double.
// - A line whose first character other than blanks is "#" is a comment; among the keys "#"
//   after a blank begins one too. Blank lines are ignored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/formula_record.h"

namespace qrv {

// Bounds of the reader: a longer line is refused; a caller refuses a longer input before it
// reads it (no text of 1000 formulas comes near it).
constexpr std::size_t kMaxFormulaTextLine = std::size_t{1} << 20;
constexpr std::size_t kMaxFormulaTextBytes = std::size_t{64} << 20;

// The block of one formula. A control character in a name, which no name typed into the
// window holds and which a line cannot carry, is written as "?".
std::string FormulaText(const FormulaRecord& formula);
void AppendFormulaText(std::string& out, const FormulaRecord& formula);

// A comment line saying what the text is, then every block, a blank line between them.
std::string FormulasText(const std::vector<FormulaRecord>& formulas);

// The same text made one formula at a time, as a reading of the formula file hands them over:
// Start() once, then Add() for each formula.
void StartFormulasText(std::string& out);
void AddFormulasText(std::string& out, const FormulaRecord& formula);

struct FormulaTextProblem {
  int Line = 0;  // 1-based
  std::string Message;
  bool operator==(const FormulaTextProblem&) const = default;
};

struct FormulaTextRead {
  std::vector<FormulaRecord> Formulas;
  std::vector<int> Lines;  // the "formula" line of each
  // What is wrong, in line order; the text is good when there is nothing. At most
  // kMaxProblems are kept, MoreProblems counts the rest.
  std::vector<FormulaTextProblem> Problems;
  int MoreProblems = 0;
  bool Good() const { return Problems.empty(); }
};
constexpr std::size_t kMaxProblems = 100;

// Reads every block of the text; a text of more than 1000 formulas is a problem at the first
// one too many, and the formulas behind it are not kept.
FormulaTextRead ReadFormulaText(std::string_view text);

// The bytes of a file, or of an open descriptor such as standard input, to be read as formulas;
// false with `error` saying why when it cannot be read or is longer than kMaxFormulaTextBytes
// (a file whose size says so before anything is read).
bool ReadFormulaTextFile(const std::string& path, std::string& text, std::string& error);
bool ReadFormulaTextFrom(int fd, std::string& text, std::string& error);

// True when `path` is the formula file `formulaFile` itself, by another name or through a link:
// an export there would put the text in place of the formulas.
bool IsTheFormulaFile(const std::string& path, const std::string& formulaFile);

// What keeps `text` from being stored as a name in the formula file, "" when nothing does: a
// character outside Windows-1252 (or bytes that are not UTF-8), a control character such as a
// tab or a line end, more than 128 characters.
std::string NameProblem(std::string_view text);

}  // namespace qrv
