// Storing formulas read from their text form into the learned formulas: the rules of import,
// paste and edit, apart from the files, so that the command line and the window share them.
#pragma once

#include <string>
#include <vector>

#include "formulas/formula_record.h"
#include "formulas/formula_text.h"

namespace qrv {

// What happens to a formula whose name a learned formula has already.
enum class NameClash {
  Refuse,   // a problem at its line
  Replace,  // it takes the place of the first formula of that name
  Rename,   // it is stored as "Name (2)", or the next free number
};

struct FormulaImport {
  std::vector<FormulaTextProblem> Problems;  // nothing was stored when there is one
  int MoreProblems = 0;
  std::vector<int> Stored;  // the places (0-based, among the learned) of the formulas stored
  std::vector<std::string> Clashing;  // the names refused because they are in the list already
  bool Good() const { return Problems.empty(); }
};

// Stores the formulas of `read` into `learned`, all or none: when the text has a problem, a name
// clashes (as `clash` says), two formulas of the text share a name (unless renamed) or the
// formulas would be more than the file holds, `learned` is left as it was.
FormulaImport ImportFormulas(std::vector<FormulaRecord>& learned, FormulaTextRead read,
                             NameClash clash);

// Replaces learned formula `at` (0-based) with the one formula of `read`; a problem when the
// text holds none or more than one, or the name of another learned formula.
FormulaImport ReplaceFormula(std::vector<FormulaRecord>& learned, int at,
                             const FormulaTextRead& read);

// "Name (n)" for the first n from 2 on that no formula of `names` has, cut so that it fits the
// 128 characters of the file.
std::string FreeName(const std::string& name, const std::vector<std::string>& names);

}  // namespace qrv
