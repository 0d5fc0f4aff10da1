/*
 * Decides where formulas parsed from text go in the list of learned formulas, and stores them only
 * once no problem is left. ImportFormulas works in two passes: the first settles a name and a
 * place for each incoming formula and gathers problems, the second moves the records in. FreeName
 * supplies the names when clashes are renamed, while ReplaceFormula covers the edit of one formula
 * in place. Both entry points hand on the problems of a failed reading and then leave the list
 * alone.
 */
#include "formulas/formula_import.h"

#include <algorithm>
#include <unordered_map>

namespace qrv {

namespace {

// `at` is 0-based among the learned formulas, but the numbering shown starts with the 12 built-in
// ones: at 0 gives "(number 13)".
std::string Listed(int at) {
  return " (number " + std::to_string(kBuiltinCount + at + 1) + ")";
}

// The first `count` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  // Each pass steps over one lead byte and the continuation bytes (10xxxxxx) behind it, so the cut
  // never falls inside a character.
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

// The limit counts characters, since the field holds one byte for each. With " (2)" a long name
// keeps 124 characters, with " (10)" only 123, so the base is cut afresh from the full name for
// each n.
std::string FreeName(const std::string& name, const std::vector<std::string>& names) {
  for (int n = 2;; ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    std::string base = name;
    if (Characters(base) + suffix.size() > static_cast<std::size_t>(kNameBytes)) {
      base = TrimRight(FirstCharacters(base, kNameBytes - suffix.size()));
    }
    const std::string candidate = base + suffix;
    if (std::find(names.begin(), names.end(), candidate) == names.end()) return candidate;
  }
}

FormulaImport ImportFormulas(std::vector<FormulaRecord>& learned, FormulaTextRead read,
                             NameClash clash) {
  FormulaImport out;
  if (!read.Good()) {
    out.Problems = std::move(read.Problems);
    out.MoreProblems = read.MoreProblems;
    return out;
  }
  std::vector<std::string> names;
  names.reserve(learned.size() + read.Formulas.size());
  for (const FormulaRecord& f : learned) names.push_back(f.Name);
  std::unordered_map<std::string, int> first;  // name -> the first learned formula of it
  // Walking backwards lets the lowest index overwrite the later ones, so a name held twice maps to
  // its first formula.
  for (std::size_t i = learned.size(); i-- > 0;) first[learned[i].Name] = static_cast<int>(i);
  std::unordered_map<std::string, int> fromText;  // name -> the line of the text that gave it
  auto problem = [&](int line, std::string message) {
    if (out.Problems.size() < kMaxProblems) {
      out.Problems.push_back({line, std::move(message)});
    } else {
      ++out.MoreProblems;
    }
  };
  // Every formula's place is decided before any is stored, so that a problem leaves the
  // learned formulas untouched without a copy of them.
  std::vector<int> places(read.Formulas.size());
  std::size_t count = learned.size();
  for (std::size_t i = 0; i < read.Formulas.size(); ++i) {
    FormulaRecord& f = read.Formulas[i];
    const int line = read.Lines[i];
    const auto twice = fromText.find(f.Name);
    const auto found = first.find(f.Name);
    const int existing = found == first.end() ? -1 : found->second;
    // `names` also holds the names given earlier in this import. With "A" learned and "A", "A (2)"
    // in the text, the first becomes "A (2)" and the second, now clashing with it, "A (2) (2)".
    if (clash == NameClash::Rename && (twice != fromText.end() || existing >= 0)) {
      f.Name = FreeName(f.Name, names);
    } else if (twice != fromText.end()) {
      problem(line, "the name '" + f.Name + "' is given twice (first on line " +
                        std::to_string(twice->second) + ")");
      continue;
    } else if (existing >= 0 && clash == NameClash::Refuse) {
      problem(line, "a formula named '" + f.Name + "' is in the list already" + Listed(existing));
      out.Clashing.push_back(f.Name);
      continue;
    }
    fromText.emplace(f.Name, line);
    // A replacement takes no new slot, so it works even when the list is full.
    if (existing >= 0 && clash == NameClash::Replace) {
      places[i] = existing;
      continue;
    }
    if (count >= static_cast<std::size_t>(kMaxUserFormulas)) {
      problem(line, "the formula file holds " + std::to_string(kMaxUserFormulas) +
                        " formulas, and this one would be number " +
                        std::to_string(kBuiltinCount + count + 1));
      // Those after it would not fit either: said once.
      break;
    }
    names.push_back(f.Name);
    places[i] = static_cast<int>(count++);
  }
  if (!out.Good()) return out;
  // With nothing learned there is no formula to replace, so the places are 0, 1, 2 and so on in
  // text order.
  if (learned.empty() && count == read.Formulas.size()) {
    // Into an empty list, in order: the formulas read become the list as they are, without a
    // second copy of them (1.6 MB when the file is full).
    learned = std::move(read.Formulas);
    for (std::size_t i = 0; i < count; ++i) out.Stored.push_back(static_cast<int>(i));
    return out;
  }
  learned.reserve(count);
  for (std::size_t i = 0; i < read.Formulas.size(); ++i) {
    const auto at = static_cast<std::size_t>(places[i]);
    // New places were handed out in rising order from the old size, so a place not yet in the list
    // is the next one and push_back lands on it.
    if (at < learned.size()) {
      learned[at] = std::move(read.Formulas[i]);
    } else {
      learned.push_back(std::move(read.Formulas[i]));
    }
    out.Stored.push_back(places[i]);
  }
  return out;
}

// `at` must be an index of `learned`, as it is used without a check. The names are compared before
// the assignment, so a clash changes nothing.
FormulaImport ReplaceFormula(std::vector<FormulaRecord>& learned, int at,
                             const FormulaTextRead& read) {
  FormulaImport out;
  if (!read.Good()) {
    out.Problems = read.Problems;
    out.MoreProblems = read.MoreProblems;
    return out;
  }
  if (read.Formulas.size() != 1) {
    out.Problems.push_back({read.Formulas.empty() ? 1 : read.Lines[1],
                            read.Formulas.empty() ? "the text holds no formula"
                                                  : "the text holds more than one formula"});
    return out;
  }
  const FormulaRecord& f = read.Formulas[0];
  for (std::size_t i = 0; i < learned.size(); ++i) {
    // The formula being replaced is passed over, so an edit may keep its name.
    if (static_cast<int>(i) != at && learned[i].Name == f.Name) {
      out.Problems.push_back({read.Lines[0], "a formula named '" + f.Name +
                                                 "' is in the list already" +
                                                 Listed(static_cast<int>(i))});
      return out;
    }
  }
  learned[static_cast<std::size_t>(at)] = f;
  out.Stored.push_back(at);
  return out;
}

}  // namespace qrv
