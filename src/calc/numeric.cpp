/*
 * Converts doubles to text and back, and narrows values to 32-bit integers or single precision.
 * Both formatters go through ShortestText, with 15 digits for a double and 7 for a value first
 * rounded to float; ReadNumber goes the other way. The integer helpers return nullopt where no
 * 32-bit result exists. No call depends on an earlier one.
 */
#include "calc/numeric.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qrv {

// Rounds toward minus infinity: Int(-2.5) is -3. For the integer part of a negative number, pass
// its magnitude.
double Int(double x) { return std::floor(x); }

std::optional<std::int32_t> RoundInt32(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  double r = std::nearbyint(x);  // the default rounding mode is half to even
  // Tested after rounding, because rounding can cross the limit: 2147483647.4 passes as
  // 2147483647, but 2147483647.5 becomes 2147483648 and gives nullopt.
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::optional<std::int32_t> IntDiv(std::int32_t a, std::int32_t b) {
  if (b == 0) return std::nullopt;
  // The quotient would be 2147483648, one more than the type holds.
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1) return std::nullopt;
  return a / b;
}

std::optional<std::int32_t> ModSigned(std::int32_t a, std::int32_t b) {
  if (b == 0) return std::nullopt;
  // The remainder is 0 for every a, but computing the minimum % -1 is undefined in C++.
  if (b == -1) return 0;
  return a % b;
}

double ToSingle(double x) { return static_cast<double>(static_cast<float>(x)); }

bool IsFinite(double x) { return std::isfinite(x); }

namespace {

// Shortest text of x with at most `digits` significant digits, in the classic form.
std::string ShortestText(double x, int digits) {
  if (x == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, x);
  std::string s = buf;
  // %G already drops trailing zeros of the mantissa; rewrite "0." to "." and pad the exponent to
  // at least two digits (C gives at least two already).
  std::string mant = s, expo;
  if (auto e = s.find('E'); e != std::string::npos) {
    mant = s.substr(0, e);
    expo = s.substr(e);
  }
  // 0.5 becomes ".5" and -0.25 becomes "-.25"; the second branch erases at position 1 to keep the
  // sign.
  if (mant.rfind("0.", 0) == 0) {
    mant.erase(0, 1);
  } else if (mant.rfind("-0.", 0) == 0) {
    mant.erase(1, 1);
  }
  return mant + expo;
}

}  // namespace

std::string GeneralFormat(double x, bool leadingBlank) {
  if (x == 0) x = 0;  // no negative zero
  std::string s = ShortestText(x, 15);
  if (leadingBlank && !(x < 0)) s.insert(s.begin(), ' ');
  return s;
}

std::string SingleText(double x) { return ShortestText(ToSingle(x), 7); }

// The parts are tried in a fixed order: parenthesis, sign, dollar, digits, exponent. So "-$5"
// reads as -5, while "$-5" stops at the minus and gives 0.
double ReadNumber(const std::string& text) {
  std::size_t i = 0, n = text.size();
  auto skipBlanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  bool negative = false;
  bool paren = false;
  if (i < n && text[i] == '(') {
    paren = true;
    ++i;
    skipBlanks();
  }
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
    skipBlanks();
  }
  if (i < n && text[i] == '$') {
    ++i;
    skipBlanks();
  }
  std::string digits;
  bool any = false;
  // Blanks among the integer digits are skipped, so "1 234" is 1234; after the point a blank ends
  // the number.
  while (i < n && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ' ')) {
    if (text[i] != ' ') {
      digits += text[i];
      any = true;
    }
    ++i;
  }
  if (i < n && text[i] == '.') {
    digits += '.';
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
      digits += text[i++];
      any = true;
    }
  }
  if (!any) return 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    // A separate index looks ahead, and the exponent is taken only if it has a digit: "2E+" reads
    // as 2, "2E+3" as 2000.
    std::size_t j = i + 1;
    std::string e = "E";
    if (j < n && (text[j] == '+' || text[j] == '-')) e += text[j++];
    std::size_t start = j;
    while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) e += text[j++];
    if (j > start) digits += e;
  }
  double v = std::strtod(digits.c_str(), nullptr);
  if (negative) v = -v;
  // Parentheses make the value negative whatever its sign: "(5)" and "(-5)" both give -5.
  if (paren) v = -std::fabs(v);
  return v;
}

}  // namespace qrv
