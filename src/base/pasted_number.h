// The reader of a pasted number: a number as people write it and other programs copy it, with
// grouping, a decimal separator of the desktop's locale, a typographic minus and a currency
// sign. The window's Paste reads with the desktop's conventions; a script's paste token reads
// with the C conventions, so that it gives the same value in every locale.
#pragma once

#include <string>
#include <string_view>

namespace qrv {

// How a locale writes a number: its decimal separator and its grouping separator, each one
// character in UTF-8.
struct NumberConventions {
  std::string Decimal = ".";
  std::string Group = ",";
  bool operator==(const NumberConventions&) const = default;
};

// Point decimal, comma grouping: what scripts and the program's own texts use.
inline const NumberConventions kCConventions{};

// The number at the start of a pasted text in the form the reading rule takes ("-1234.5E+3"),
// or "" when the text does not start with one. Read are, in this order: blanks; a "(" that
// makes the value negative (the currency format writes negative money so); a sign ("-", "+"
// or U+2212 MINUS SIGN) and a currency sign, in either order, with blanks between; digits,
// where a grouping separator counts only between groups of three (so "1,23" is 1 under the C
// conventions); one decimal separator and its fraction; an exponent ("E" or "e", a sign and at
// least one digit). A space-like grouping separator (a space, no-break space, thin or narrow
// no-break space) stands for all of them, as an apostrophe-like one for both apostrophes.
// The rest of the text is not read.
std::string PastedNumberText(std::string_view text, const NumberConventions& conventions);

// The value of the pasted text under the given conventions, as the display takes it: 0 for a
// text without a number, an infinity for a magnitude beyond a double.
double ReadPastedNumber(std::string_view text, const NumberConventions& conventions);

}  // namespace qrv
