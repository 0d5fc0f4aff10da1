// The number texts shared by the whole program, against tables of cases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/numeric.h"
#include "calc/number_text.h"
#include "support/decimal_comma_locale.h"

namespace qrv {
namespace {

// Checks the conversions between numbers and text in both directions, mostly as tables that one
// loop runs through. Writers cover the general, round-trip, single, currency, number-base and
// degree forms; readers are either strict and give no value for text that isn't wholly a number,
// or lenient and take the leading number. Writers and readers are also tested against each other,
// on fixed values and on pseudo-random bit patterns. The expected texts are exact, down to the
// missing zero before the point and the two-digit exponent.
TEST(GeneralFormat, WritesTheShortestClassicText) {
  struct {
    double Value;
    const char* Text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {-5, "-5"},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {1.0 / 3, ".333333333333333"},
      {2.0 / 3, ".666666666666667"},
      {100000, "100000"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e20, "1.5E+20"},
      {0.0001, ".0001"},
      {1e-5, "1E-05"},
      {-2.5e-300, "-2.5E-300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {0.1 + 0.2, ".3"},
      {-999999999999999, "-999999999999999"},
      {12.5, "12.5"},
      // Rounded up through every digit into the next power of ten.
      {0.99999999999999994, "1"},
      {9.9999999999999982e-5, ".0001"},
      {-99999999999999.992, "-100000000000000"},
      // Exactly halfway between two 15-digit texts: to the even one.
      {0x1p-22, "2.38418579101562E-07"},
      {0x3p-22, "7.15255737304688E-07"},
      {123456789012344.5, "123456789012344"},
      {123456789012345.5, "123456789012346"},
      // Just off halfway: the shortest digits end in 5 and more.
      {std::nextafter(0x1p-22, 1.0), "2.38418579101563E-07"},
      {std::nextafter(0x1p-22, 0.0), "2.38418579101562E-07"},
  };
  for (auto& c : cases) EXPECT_EQ(GeneralFormat(c.Value), c.Text) << c.Value;
  // The flag reserves a place for the sign: a blank for zero and above, the minus otherwise.
  // DecimalText gives the same form.
  EXPECT_EQ(GeneralFormat(5, true), " 5");
  EXPECT_EQ(GeneralFormat(0, true), " 0");
  EXPECT_EQ(GeneralFormat(-5, true), "-5");
  EXPECT_EQ(DecimalText(0.25), " .25");
  // A value with no digits to write says so instead of garbling "inf" into "i.nf".
  EXPECT_EQ(GeneralFormat(std::numeric_limits<double>::infinity(), true), "Error");
  EXPECT_EQ(GeneralFormat(-std::numeric_limits<double>::infinity()), "Error");
  EXPECT_EQ(GeneralFormat(std::numeric_limits<double>::quiet_NaN()), "Error");
}

// The digits of the general and the single format are those of an exact conversion (the C
// library's, in the classic locale here) rounded to 15 and 7 digits, for values spread over
// every exponent and for the results of the functions, which take every digit.
TEST(GeneralFormat, RoundsAsAnExactConversion) {
  // The precision of %e counts the digits after the first one, so digits - 1 leaves the wanted
  // number of significant digits. Reading the text back gives the double that the shortened form
  // stands for.
  auto exact = [](double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    return std::strtod(buf, nullptr);
  };
  // An ASSERT leaves only this lambda, so after a mismatch the loop below goes on with the next
  // value.
  auto check = [&](double v) {
    if (!std::isfinite(v) || v == 0) return;
    const std::string general = GeneralFormat(v);
    ASSERT_EQ(ReadNumber(general), exact(v, 15)) << general;
    // A double can lie outside the range of single precision: 1e300 becomes infinite there and
    // 1e-300 becomes zero. Neither has digits to compare.
    if (!std::isfinite(ToSingle(v)) || ToSingle(v) == 0) return;
    const std::string single = SingleText(v);
    ASSERT_EQ(ReadNumber(single), exact(ToSingle(v), 7)) << single;
  };
  // A fixed seed gives the same values on every run, so a failure can be repeated. It must not be
  // zero, because the shifts and XORs below would then yield zero forever.
  std::uint64_t state = 88172645463325252u;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Taking the 64 bits as a double spreads the values over the exponents, where random decimal
    // numbers would crowd into a few of them.
    check(std::bit_cast<double>(state));
    const double angle = static_cast<double>(state % 3600000) / 1000;
    check(std::sin(angle));
    check(std::atan(angle) * 57.29577951308232);
    check(std::pow(angle, 1.0 / 3));
  }
}

TEST(NumberTexts, IgnoreTheDesktopLocale) {
  // Runs the checks under a locale whose decimal sign is the comma. Writers must still put a
  // point, and the strict reader must refuse "2,5" even though the locale would accept it.
  QRV_UNDER_DECIMAL_COMMA(locale);
  EXPECT_EQ(GeneralFormat(2.5), "2.5");
  EXPECT_EQ(RoundTripFormat(0.1 + 0.2), ".30000000000000004");
  EXPECT_EQ(ReadNumber("2.5"), 2.5);
  EXPECT_EQ(ParseDecimal("2.5"), 2.5);
  EXPECT_EQ(ParseDecimal("2,5"), std::nullopt);
  EXPECT_EQ(CurrencyFormat(2.5), "$2.50");
  // A quarter and a bit of a degree: 0.25125 x 60 = 15.075 minutes, and 0.075 x 60 = 4.5 seconds.
  EXPECT_EQ(ToDmsString("10.25125"), " 10" + std::string(kDegreeMark) + "15'04.50\"");
}

// Fifteen digits are used where they read back as the same double, and more only where they don't.
// The sum 0.1 + 0.2 is ".3" in the general format but needs 17 digits here, since .3 is a
// different double.
TEST(RoundTripFormat, WritesTheFewestDigitsThatReadBack) {
  struct {
    double Value;
    const char* Text;
  } cases[] = {
      // What 15 digits already hold is written as the general format writes it.
      {0, "0"},
      {-0.5, "-.5"},
      {3.1415927, "3.1415927"},
      {6.6732E-11, "6.6732E-11"},
      {1e15, "1E+15"},
      {1e-5, "1E-05"},
      {-999999999999999, "-999999999999999"},
      // More digits where 15 would read back as another value.
      {99999999999999984.0, "9.999999999999998E+16"},
      {0.1 + 0.2, ".30000000000000004"},
      {1.0 / 3, ".3333333333333333"},
      {1234567890123456.7, "1.2345678901234568E+15"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {-std::numeric_limits<double>::max(), "-1.7976931348623157E+308"},
      // Subnormals, down to the smallest.
      {-1E-311, "-1E-311"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(RoundTripFormat(c.Value), c.Text) << c.Text;
    // Reads the expected text itself, so a wrong entry in the table can't pass unnoticed.
    EXPECT_EQ(ParseDecimal(c.Text), c.Value) << c.Text;
  }
}

TEST(RoundTripFormat, EveryDoubleReadsBackExactly) {
  // Bit patterns spread over every exponent, subnormals included, read back bit for bit by
  // the file reader and by the display's reading rule.
  std::uint64_t state = 88172645463325252u;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double v = std::bit_cast<double>(state);
    if (!std::isfinite(v)) continue;
    const std::string text = RoundTripFormat(v);
    auto back = ParseDecimal(text);
    ASSERT_TRUE(back) << text;
    // Compares bits, not values, because == treats 0 and -0 as equal. The expected side turns -0
    // into 0 first, as the text "0" carries no sign.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v))
        << text;
    ASSERT_EQ(ReadNumber(text), *back) << text;
  }
}

// The whole text must be a number: blanks, units, a second sign, hex and the names of infinity are
// refused. The two ends of the range differ: a value too small to hold becomes 0, while one too
// large, such as 1E+309, gives no value.
TEST(ParseDecimal, TakesOnlyAWholeDecimalNumber) {
  struct {
    const char* Text;
    std::optional<double> Value;
  } cases[] = {
      {"5", 5},
      {"-5", -5},
      {"+2.5", 2.5},
      {".5", 0.5},
      {"5.", 5},
      {"1.5E+2", 150},
      {"1e-3", 0.001},
      {"-1E-311", -1E-311},
      {"99999999999999984", 99999999999999984.0},
      {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
      // Below the smallest subnormal is the nearest double, zero; not an error.
      {"1E-400", 0},
      {"0.000E-999", 0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5.2", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1e", std::nullopt},
      {"1E+", std::nullopt},
      {"2.5cm", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"1E+309", std::nullopt},
      {"-1.8E308", std::nullopt},
      {"1000E306", std::nullopt},
      {"$5", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(ParseDecimal(c.Text), c.Value) << "'" << c.Text << "'";
}

// The bounds 1 and 7 are both included, so 0 and 8 are the first values refused. A leading plus
// and leading zeros are accepted. The long row of nines doesn't fit a long long and must be
// refused, not wrapped into the range.
TEST(ParseWhole, TakesOnlyAWholeNumberInItsRange) {
  struct {
    const char* Text;
    std::optional<long long> Value;
  } cases[] = {
      {"1", 1},
      {"+7", 7},
      {"007", 7},
      {"0", std::nullopt},
      {"8", std::nullopt},
      {"-1", std::nullopt},
      {"1.0", std::nullopt},
      {"1e0", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(ParseWhole(c.Text, 1, 7), c.Value) << "'" << c.Text << "'";
}

// The value is rounded to single precision before it is written. 16777217 is 2^24 + 1, which a
// single can't hold; it becomes 16777216 and then 1.677722E+07 in seven digits.
TEST(SingleText, KeepsSevenDigitsOfTheSingleValue) {
  EXPECT_EQ(SingleText(0.1), ".1");
  EXPECT_EQ(SingleText(3.14159265358979), "3.141593");
  EXPECT_EQ(SingleText(16777217), "1.677722E+07");
  EXPECT_EQ(SingleText(-2.5), "-2.5");
  EXPECT_EQ(SingleText(0), "0");
}

// This reader never refuses: it takes the longest number at the start and gives 0 if there is
// none. Blanks are skipped even between digits, so "1 2" is 12, and parentheses around an amount
// make it negative. An exponent without digits is left out, so "1E+" is 1, and a comma ends the
// number.
TEST(ReadNumber, ReadsTheLeadingNumber) {
  struct {
    const char* Text;
    double Value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {" -3.5", -3.5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1 2", 12},
      {"1E+05", 1e5},
      {"1e5", 1e5},
      {"2.5E-3x", 2.5e-3},
      {"1E", 1},
      {"1E+", 1},
      {"$5.00", 5},
      {"($5.00)", -5},
      {"-$3", -3},
      {"0.00", 0},
      {"1,5", 1},
      {"12\xC2\xB0"
       "30'",
       12},
      {"-", 0},
      {".", 0},
      {"123456789012345", 123456789012345.0},
      {"3.14159265358979", 3.14159265358979},
      {"0.000000000000001", 1e-15},
      {"1234567890123456789", 1234567890123456789.0},
      {"1E-999", 0},
      {"0.000000000000000000001", 1e-21},
  };
  for (auto& c : cases) EXPECT_EQ(ReadNumber(c.Text), c.Value) << c.Text;
  // Too large a number gives infinity here, unlike in the strict reader, whether the size comes
  // from the exponent or from 500 digits.
  EXPECT_TRUE(std::isinf(ReadNumber("1E+999")));
  EXPECT_EQ(ReadNumber(std::string(500, '9')), HUGE_VAL);
}

// The sign is shown by parentheses, and the dollar sign disappears when the rounded amount is
// zero, so -0.001 is plain "0.00". Only 15 digits are significant; the rest of a large amount is
// filled with zeros, as in 1e20 / 3.
TEST(CurrencyFormat, MatchesTheDollarFormat) {
  struct {
    double Value;
    const char* Text;
  } cases[] = {
      {5, "$5.00"},
      {-5, "($5.00)"},
      {0, "0.00"},
      {0.001, "0.00"},  // rounds to zero: the zero section
      {-0.001, "0.00"},
      {0.5, "$0.50"},
      {1234.567, "$1234.57"},
      {-0.125, "($0.12)"},
      {1e20, "$100000000000000000000.00"},
      {1e20 / 3, "$33333333333333300000.00"},
  };
  for (auto& c : cases) EXPECT_EQ(CurrencyFormat(c.Value), c.Text) << c.Value;
  for (auto& c : cases) {
    // Leaves out amounts that the two decimals or the 15 digits don't preserve.
    if (c.Value != 0 && std::fabs(c.Value) < 1e15 && std::fabs(c.Value) >= 0.01) {
      // Half a cent is the most that rounding can take away, and -0.125 loses just that; the extra
      // 0.0001 covers the error of the doubles.
      EXPECT_NEAR(ReadNumber(c.Text), c.Value, 0.0051) << "read back " << c.Text;
    }
  }
  EXPECT_EQ(NotationText(5, 1), "$5.00");
  EXPECT_EQ(NotationText(0.5, 0), ".5");
}

// The text is filled with fraction digits to 20 characters, counting sign and point: "-101." is
// followed by 15 zeros. A fraction that has not ended by then takes one more digit, as 0.1 in base
// 2 does. Whole digits are kept even beyond that width, with nothing after the point.
TEST(ToBaseString, WritesDigitsPointAndZeroFraction) {
  struct {
    const char* Text;
    int Base;
    const char* Result;
  } cases[] = {
      {"5", 2, "101.0000000000000000"},
      {"8", 2, "1000.000000000000000"},
      {"10", 16, "A.000000000000000000"},
      {"255", 16, "FF.00000000000000000"},
      {"255", 8, "377.0000000000000000"},
      {" 5", 8, "5.000000000000000000"},
      {"0", 2, ".0000000000000000000"},
      {"0.625", 2, ".1010000000000000000"},
      {"0.1", 2, ".00011001100110011001"},  // digits remain: 21 characters
      {"10.5", 16, "A.800000000000000000"},
      {"2147483647", 16, "7FFFFFFF.00000000000"},
      {"-5", 2, "-101.000000000000000"},
      {"-2147483648", 16, "-80000000.0000000000"},
      {"$12.00", 16, "C.000000000000000000"},
      {"123456789", 2, "111010110111100110100010101."},  // integer digits are never cut
  };
  for (auto& c : cases) {
    auto s = ToBaseString(c.Text, c.Base);
    // Has to stop the test here, since the next line reads the optional.
    ASSERT_TRUE(s.has_value()) << c.Text;
    EXPECT_EQ(*s, c.Result) << c.Text << " in base " << c.Base;
  }
  // The range is that of a signed 32-bit integer, which reaches one further below zero:
  // -2147483648 is converted above, while 2147483648 is refused.
  EXPECT_FALSE(ToBaseString("2147483648", 16).has_value());
  EXPECT_FALSE(ToBaseString("-2147483649", 2).has_value());
  EXPECT_FALSE(ToBaseString("1E+300", 8).has_value());
}

// Digits after the point count as fractions of the base: .101 in base 2 is 1/2 + 1/8 = 0.625.
// Reading stops at the first character that isn't a digit of the base, so "19" in base 8 is 1. In
// base 16 the E is a digit and no exponent, so "1E+300" is 1 x 16 + 14 = 30.
TEST(FromBaseString, ReadsDigitsAndFraction) {
  struct {
    const char* Text;
    int Base;
    double Value;
  } cases[] = {
      {"101", 2, 5},
      {"A.8", 16, 10.5},
      {".101", 2, 0.625},
      {"-101.1", 2, -5.5},
      {" 17", 8, 15},
      {"", 16, 0},
      {"FF.000000000000000000", 16, 255},
      {"7FFFFFFF", 16, 2147483647},
      {"ff.8", 16, 255.5},  // lower-case digits, as a pasted text may hold them
      // Text that is no number of the base: its longest leading number, never letter codes.
      {"Error", 16, 14},
      {"Error", 8, 0},
      {"  7  ", 16, 7},
      {"12,5", 16, 18},
      {"$(12.50)", 16, 0},
      {"FF", 2, 0},
      {"1E+300", 16, 30},
      {"19", 8, 1},
      {"-", 2, 0},
  };
  for (auto& c : cases) EXPECT_EQ(FromBaseString(c.Text, c.Base), c.Value) << c.Text;
}

TEST(BaseStrings, RoundTrip) {
  for (int base : {2, 8, 16}) {
    // The fractions are all sums of a few halves, quarters and eighths, which end in each of these
    // bases. A value such as 0.1 never ends there and would not come back exactly.
    for (double v : {0.0, 1.0, 0.625, 10.5, 255.75, -37.25, 123456789.0, -2147483648.0}) {
      auto s = ToBaseString(GeneralFormat(v), base);
      ASSERT_TRUE(s.has_value());
      EXPECT_EQ(FromBaseString(*s, base), v) << v << " in base " << base << ": " << *s;
    }
  }
}

// The sign is written first and the parts come from the magnitude: -12.5 is -12 degrees 30
// minutes, not -13 and 30. This also keeps the minus of -0.5, whose degrees are 0. Seconds that
// round up to 60 carry into the minutes, so a third of a degree reads 20'00.00.
TEST(ToDmsString, WritesDegreesMinutesSeconds) {
  struct {
    const char* Text;
    const char* Degrees;
    const char* Rest;
  } cases[] = {
      {"12.5", " 12", "30'00.00\""},
      {"0", " 0", "00'00.00\""},
      {"1.2625", " 1", "15'45.00\""},
      {"10.25125", " 10", "15'04.50\""},
      {"0.333333333333333", " 0", "20'00.00\""},  // 59.99... seconds carry
      {"-12.5", "-12", "30'00.00\""},             // the sign, then the magnitude's parts
      {"-1.5", "-1", "30'00.00\""},
      {"-0.5", "-0", "30'00.00\""},
      {"-1.2625", "-1", "15'45.00\""},
      {"$90.00", " 90", "00'00.00\""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(ToDmsString(c.Text), std::string(c.Degrees) + std::string(kDegreeMark) + c.Rest)
        << c.Text;
  }
}

// A tie goes to the even neighbour: 7.5 gives 8 and 6.5 gives 6. Values outside the 32-bit range
// and NaN give no result. The remainder takes the sign of the dividend, so -7 by 3 is -1, and a
// zero divisor gives no result.
TEST(Numeric, RoundsHalfToEvenWithinInt32) {
  EXPECT_EQ(RoundInt32(7.5), 8);
  EXPECT_EQ(RoundInt32(6.5), 6);
  EXPECT_EQ(RoundInt32(-2.5), -2);
  EXPECT_EQ(RoundInt32(2147483647.0), 2147483647);
  EXPECT_FALSE(RoundInt32(2147483648.0).has_value());
  EXPECT_FALSE(RoundInt32(std::nan("")).has_value());
  EXPECT_EQ(ModSigned(-7, 3), -1);
  EXPECT_FALSE(ModSigned(7, 0).has_value());
}

}  // namespace
}  // namespace qrv
