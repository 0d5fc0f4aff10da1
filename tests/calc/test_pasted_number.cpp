// A pasted number is read as people write it, under the conventions of a locale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/pasted_number.h"
#include "calc/calc_test_util.h"
#include "support/decimal_comma_locale.h"

namespace qrv {
namespace {

const NumberConventions kGerman{",", "."};
const NumberConventions kFrench{",", "\u202F"};
const NumberConventions kSwiss{".", "\u2019"};

TEST(PastedNumber, IsReadAsPeopleWriteIt) {
  struct {
    const char* Text;
    const NumberConventions& Conventions;
    double Value;
  } cases[] = {
      // Signs, the typographic minus among them, and blanks around the number.
      {"\u22123", kCConventions, -3},
      {"  -2.5\n", kCConventions, -2.5},
      {"+7", kCConventions, 7},
      {"\u2212 4", kCConventions, -4},
      {"\t\u00A012\u00A0", kCConventions, 12},
      // Grouping: only between groups of three; anything else ends the number.
      {"1,234.50", kCConventions, 1234.5},
      {"-1,234,567", kCConventions, -1234567},
      {"1,23", kCConventions, 1},
      {"1,2345", kCConventions, 1},
      {"1234,567", kCConventions, 1234},
      {",5", kCConventions, 0},
      {"1,234,5", kCConventions, 1234},
      // One decimal separator.
      {"1.2.3", kCConventions, 1.2},
      {".5", kCConventions, .5},
      {"5.", kCConventions, 5},
      {".", kCConventions, 0},
      // Exponents, with any of the signs; an "E" without digits is not one.
      {"1.5E+20", kCConventions, 1.5e20},
      {"2e\u22123", kCConventions, 2e-3},
      {"1,000e3", kCConventions, 1e6},
      {"3E", kCConventions, 3},
      {"3e+x", kCConventions, 3},
      // Currency signs before or after the sign, and the currency format's own parentheses.
      {"$1,234.50", kCConventions, 1234.5},
      {"-$5", kCConventions, -5},
      {"$ -5", kCConventions, -5},
      {"\u20AC\u22125", kCConventions, -5},
      {"\u00A3 12.5", kCConventions, 12.5},
      {"($1234.50)", kCConventions, -1234.5},
      {"12.50 \u20AC", kCConventions, 12.5},
      // The rest of the text is not read; a text without a number at its start reads 0.
      {"12abc", kCConventions, 12},
      {"abc 12", kCConventions, 0},
      {"", kCConventions, 0},
      {"--5", kCConventions, 0},
      {"$$5", kCConventions, 0},
      {"\xFF" "5", kCConventions, 0},
      {"1e999", kCConventions, HUGE_VAL},
      // German: point grouping, comma decimal.
      {"1.234,5", kGerman, 1234.5},
      {"12,5", kGerman, 12.5},
      {"\u22121.234.567,25 \u20AC", kGerman, -1234567.25},
      {"1,234.5", kGerman, 1.234},
      {"2.5", kGerman, 2},
      {"1,5e3", kGerman, 1500},
      // French: a narrow no-break space groups, and so do the other spaces typed for it.
      {"1\u202F234,5", kFrench, 1234.5},
      {"1 234 567,5", kFrench, 1234567.5},
      {"1\u00A0234", kFrench, 1234},
      {"12 34", kFrench, 12},
      // Swiss: an apostrophe of either kind groups.
      {"1\u2019234.5", kSwiss, 1234.5},
      {"1'234'567", kSwiss, 1234567},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPastedNumber(c.Text, c.Conventions), c.Value)
        << '"' << c.Text << "\" with decimal \"" << c.Conventions.Decimal << '"';
  }
}

TEST(PastedNumber, GivesTheFormTheDisplayReads) {
  EXPECT_EQ(PastedNumberText(" \u22121,234.50E\u22122 rest", kCConventions), "-1234.50E-2");
  EXPECT_EQ(PastedNumberText("no number", kCConventions), "");
}

// The calculator's paste: the window's conventions for the window, the C conventions for a
// script's token in every process locale; another base reads its own digits.
TEST(PastedNumber, ReachesTheDisplay) {
  QRV_UNDER_DECIMAL_COMMA(locale);
  struct {
    const char* Tokens;
    NumberConventions Window;
    const char* Pasted;  // pasted through the window's Paste, after the tokens
    const char* Display;
  } cases[] = {
      {"paste:\u22123", kGerman, nullptr, "-3"},
      {"paste:1,234.50 + 1 =", kGerman, nullptr, "1235.5"},
      {"paste:1.234,5", kGerman, nullptr, "1.234"},
      {"", kGerman, "1.234,5", "1234.5"},
      {"", kGerman, "12,5", "12.5"},
      {"", kCConventions, "1,234.5", "1234.5"},
      {"9", kGerman, "kein", "0"},
      {"base16", kGerman, "ff", "FF.00000000000000000"},
      {"", kCConventions, "1e999", "Error"},
  };
  for (const auto& c : cases) {
    Calculator calc;
    calc.Start();
    calc.PasteConventions = c.Window;
    test::Press(calc, c.Tokens);
    if (c.Pasted) calc.PasteText(c.Pasted);
    EXPECT_EQ(calc.LastReadoutText, c.Display) << c.Tokens << " / " << (c.Pasted ? c.Pasted : "");
  }
}

}  // namespace
}  // namespace qrv
