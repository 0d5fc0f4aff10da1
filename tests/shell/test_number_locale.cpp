// The window reads a pasted number as its desktop's locale writes it.
#include <gtest/gtest.h>

#include <QLocale>

#include "shell/number_locale.h"

namespace qrv::shell {
namespace {

// Runs pasted texts through ReadPastedNumber with the conventions NumberConventionsOf takes from a
// named locale, covering group marks, decimal marks, a typographic minus and currency signs.
TEST(NumberLocale, PastedNumbersFollowTheLocale) {
  struct {
    const char* Locale;
    const char* Text;
    double Value;
  } cases[] = {
      {"en_US", "1,234.5", 1234.5},
      {"en_US", "\u22121,234.50 $", -1234.5},
      {"de_DE", "1.234,5", 1234.5},
      {"de_DE", "12,5", 12.5},
      {"de_DE", "1,234.5", 1.234},
      {"fr_FR", "1 234,5", 1234.5},
      {"fr_FR", "1\u202F234\u00A0\u20AC", 1234},
      {"de_CH", "1\u2019234.5", 1234.5},
      {"C", "1,234.5", 1234.5},
  };
  // The same text can differ by locale: "1,234.5" is 1234.5 in en_US style, but 1.234 for de_DE,
  // where the comma is the decimal mark.
  for (const auto& c : cases) {
    const NumberConventions conventions = NumberConventionsOf(QLocale(c.Locale));
    EXPECT_EQ(ReadPastedNumber(c.Text, conventions), c.Value)
        << c.Locale << " \"" << c.Text << "\" (decimal \"" << conventions.Decimal
        << "\", group \"" << conventions.Group << "\")";
  }
}

}  // namespace
}  // namespace qrv::shell
