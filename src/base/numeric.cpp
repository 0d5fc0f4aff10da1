#include "base/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace qrv {

double Int(double x) {
  return std::floor(x);
}

std::optional<std::int32_t> RoundInt32(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  double r = std::nearbyint(x);  // the default rounding mode is half to even
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::optional<std::int32_t> IntDiv(std::int32_t a, std::int32_t b) {
  if (b == 0) return std::nullopt;
  if (a == std::numeric_limits<std::int32_t>::min() && b == -1) return std::nullopt;
  return a / b;
}

std::optional<std::int32_t> ModSigned(std::int32_t a, std::int32_t b) {
  if (b == 0) return std::nullopt;
  if (b == -1) return 0;
  return a % b;
}

double ToSingle(double x) {
  return static_cast<double>(static_cast<float>(x));
}

bool IsFinite(double x) {
  return std::isfinite(x);
}

namespace {

// Lays out significant digits (no trailing zeros) with decimal exponent `exponent` as printf's
// %.<precision>G does, in the classic form: no leading zero before the point, an upper-case
// exponent with a sign and at least two digits.
std::size_t LayOut(char* out, bool negative, const char* digits, int count, int exponent,
                   int precision) {
  std::size_t o = 0;
  if (negative) out[o++] = '-';
  if (exponent >= -4 && exponent < precision) {
    if (exponent < 0) {
      out[o++] = '.';
      for (int k = -1; k > exponent; --k) out[o++] = '0';
      for (int k = 0; k < count; ++k) out[o++] = digits[k];
      return o;
    }
    for (int k = 0; k <= exponent; ++k) out[o++] = k < count ? digits[k] : '0';
    if (count > exponent + 1) {
      out[o++] = '.';
      for (int k = exponent + 1; k < count; ++k) out[o++] = digits[k];
    }
    return o;
  }
  out[o++] = digits[0];
  if (count > 1) {
    out[o++] = '.';
    for (int k = 1; k < count; ++k) out[o++] = digits[k];
  }
  out[o++] = 'E';
  out[o++] = exponent < 0 ? '-' : '+';
  int e = exponent < 0 ? -exponent : exponent;
  if (e >= 100) out[o++] = static_cast<char>('0' + e / 100);
  out[o++] = static_cast<char>('0' + e / 10 % 10);
  out[o++] = static_cast<char>('0' + e % 10);
  return o;
}

// Reads to_chars' scientific text ("-1.25e+02") in place: the first digit moves onto the point,
// so that the digits run together from `digits`; returns their count (trailing zeros and all).
int ReadScientific(char* text, const char* end, char*& digits, int& exponent, bool& negative) {
  char* p = text;
  negative = *p == '-';
  if (negative) ++p;
  digits = p;
  char* e = p + 1;
  if (*e == '.') {
    e[0] = p[0];
    digits = e;
    while (*e != 'e') ++e;
  }
  const bool expNegative = e[1] == '-';
  int exp = 0;
  for (const char* q = e + 2; q < end; ++q) exp = exp * 10 + (*q - '0');
  exponent = expNegative ? -exp : exp;
  return static_cast<int>(e - digits);
}

// The significant digits of a non-zero finite x without trailing zeros, at most `limit` of them
// and rounded to the nearest as an exact conversion rounds them, with the decimal exponent of
// the first; `digits` points into `buf` (kNumberTextMax characters).
//
// One shortest round-trip conversion gives them: when it takes more than `limit` digits, they
// are rounded in place. That is the exactly rounded result, because the shortest digits and x
// always lie on the same side of every midpoint between two `limit`-digit numbers (a midpoint
// between them would itself be a shorter, or an as short and closer, text that reads back as
// x). Only when the shortest digits are such a midpoint, a tie, is x converted again at the
// precision asked for, to round as x itself lies.
int SignificantDigits(double x, int limit, char* buf, const char*& digits, int& exponent,
                      bool& negative) {
  auto res = std::to_chars(buf, buf + kNumberTextMax, x, std::chars_format::scientific);
  char* first = nullptr;
  int count = ReadScientific(buf, res.ptr, first, exponent, negative);
  if (count > limit) {
    const char next = first[limit];
    if (next == '5' && count == limit + 1) {
      res = std::to_chars(buf, buf + kNumberTextMax, x, std::chars_format::scientific, limit - 1);
      count = ReadScientific(buf, res.ptr, first, exponent, negative);
    } else {
      count = limit;
      if (next >= '5') {
        int k = count - 1;
        while (k >= 0 && first[k] == '9') --k;
        if (k < 0) {  // 9.99...9 rounds up to 10
          first[0] = '1';
          count = 1;
          ++exponent;
        } else {
          ++first[k];
          count = k + 1;
        }
      }
    }
  }
  while (count > 1 && first[count - 1] == '0') --count;
  digits = first;
  return count;
}

// Shortest text of x with at most `digits` significant digits. Written with to_chars, which
// neither allocates nor follows the locale (a desktop locale with a decimal comma must not
// change the display).
std::size_t ShortestTextTo(char* out, double x, int digits) {
  if (x == 0) {
    out[0] = '0';
    return 1;
  }
  char buf[kNumberTextMax];
  const char* sig = nullptr;
  bool negative = false;
  int exponent = 0;
  const int count = SignificantDigits(x, digits, buf, sig, exponent, negative);
  return LayOut(out, negative, sig, count, exponent, digits);
}

}  // namespace

std::size_t GeneralFormatTo(char* out, double x, bool leadingBlank) {
  if (!std::isfinite(x)) {
    // No number to write: say so in words rather than garble the digits.
    static constexpr char kError[] = "Error";
    std::copy(kError, kError + 5, out);
    return 5;
  }
  if (x == 0) x = 0;  // no negative zero
  std::size_t o = 0;
  if (leadingBlank && !(x < 0)) out[o++] = ' ';
  // Whole numbers below 1E+15 are their integer digits: the common case, written directly.
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
    auto r = std::to_chars(out + o, out + kNumberTextMax, static_cast<long long>(x));
    return static_cast<std::size_t>(r.ptr - out);
  }
  return o + ShortestTextTo(out + o, x, 15);
}

std::string GeneralFormat(double x, bool leadingBlank) {
  char buf[kNumberTextMax];
  return std::string(buf, GeneralFormatTo(buf, x, leadingBlank));
}

std::size_t RoundTripFormatTo(char* out, double x) {
  if (!std::isfinite(x) || (std::fabs(x) < 1e15 && x == std::trunc(x))) {
    return GeneralFormatTo(out, x);
  }
  char buf[kNumberTextMax];
  char* sig = nullptr;
  bool negative = false;
  int exponent = 0;
  // to_chars without a precision gives the shortest digits that read back exactly.
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  const int count = ReadScientific(buf, res.ptr, sig, exponent, negative);
  return LayOut(out, negative, sig, count, exponent, 15);
}

std::string RoundTripFormat(double x) {
  char out[kNumberTextMax];
  return std::string(out, RoundTripFormatTo(out, x));
}

std::string SingleText(double x) {
  char buf[kNumberTextMax];
  return std::string(buf, ShortestTextTo(buf, ToSingle(x), 7));
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A typed entry (digits and at most one point, at most 15 digits) as one exact integer
// divided by an exact power of ten: correctly rounded, and much quicker than the general path.
bool ReadPlainNumber(std::string_view text, double& value) {
  if (text.empty() || text.size() > 16) return false;
  std::int64_t mantissa = 0;
  int digits = 0;
  int scale = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + (c - '0');
      ++digits;
      if (scale >= 0) ++scale;
    } else if (c == '.' && scale < 0) {
      scale = 0;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > 15) return false;
  value = static_cast<double>(mantissa);
  if (scale > 0) value /= kExactPowers[scale];
  return true;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  // The decimal exponent of the leading non-zero digit, to tell an underflow from an overflow.
  long lead = 0;
  bool nonZero = false;
  std::size_t digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    if (nonZero) ++lead;
    if (text[i] != '0') nonZero = true;
  }
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i, ++digits) {
      if (!nonZero) --lead;
      if (text[i] != '0') nonZero = true;
    }
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    const std::size_t expStart = i;
    for (; i < n && IsDigit(text[i]); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    if (i == expStart) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(text.data() + start, text.data() + n, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large for a double is no value; too small is zero, as the nearest double.
    if (nonZero && lead + exponent > 0) return std::nullopt;
    v = 0;
  } else if (r.ec != std::errc() || r.ptr != text.data() + n) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

std::optional<long long> ParseWhole(std::string_view text, long long lo, long long hi) {
  std::size_t i = 0;
  if (!text.empty() && text[0] == '+') {
    i = 1;
    if (text.size() < 2 || !IsDigit(text[1])) return std::nullopt;
  }
  long long v = 0;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data() + i, end, v);
  if (r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return std::nullopt;
  return v;
}

double ReadNumber(std::string_view text) {
  if (double v; ReadPlainNumber(text, v)) return v;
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
  auto takeSign = [&] {
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      ++i;
      skipBlanks();
    }
  };
  takeSign();
  if (i < n && text[i] == '$') {
    ++i;
    skipBlanks();
    if (!negative) takeSign();
  }
  // The number is gathered into a buffer without blanks; digits beyond what a double can
  // tell apart only count for the magnitude.
  constexpr std::size_t kMax = 400;
  char buf[kMax + 16];
  std::size_t len = 0;
  bool any = false;
  int intDigits = 0;  // integer digits after leading zeros, for the magnitude of an overflow
  while (i < n && (IsDigit(text[i]) || text[i] == ' ')) {
    if (text[i] != ' ') {
      if (len < kMax) {
        buf[len++] = text[i];
      } else {
        return negative || paren ? -HUGE_VAL : HUGE_VAL;
      }
      if (intDigits > 0 || text[i] != '0') ++intDigits;
      any = true;
    }
    ++i;
  }
  if (i < n && text[i] == '.') {
    ++i;
    std::size_t mark = len;
    if (len < kMax) buf[len++] = '.';
    while (i < n && IsDigit(text[i])) {
      if (len < kMax) buf[len++] = text[i];
      ++i;
      any = true;
    }
    if (len == mark + 1) --len;  // "5." reads as 5
  }
  if (!any) return 0;
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    std::size_t start = j;
    while (j < n && IsDigit(text[j])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      ++j;
    }
    if (j > start) {
      if (expNegative) exponent = -exponent;
      buf[len++] = 'e';
      auto r = std::to_chars(buf + len, buf + sizeof buf, exponent);
      len = static_cast<std::size_t>(r.ptr - buf);
    }
  }
  double v = 0;
  auto res = std::from_chars(buf, buf + len, v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    v = intDigits + exponent > 0 ? HUGE_VAL : 0.0;
  }
  if (negative) v = -v;
  if (paren) v = -std::fabs(v);
  return v;
}

}  // namespace qrv
