#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/numeric.h"

namespace qrv {

namespace {

char DigitChar(int d) {
  return static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
}

// The integer digits of a magnitude rounded to two decimals: beyond 15 significant digits the
// rest are zeros, as the general format would keep them.
void AppendCurrencyDigits(std::string& out, double magnitude) {
  char buf[400];
  if (magnitude >= 1e15) {
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = s.find('e');
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    out += s[0];
    std::string_view frac = s.substr(2, e - 2);
    for (int k = 0; k < exponent; ++k) {
      out += k < static_cast<int>(frac.size()) ? frac[static_cast<std::size_t>(k)] : '0';
    }
    out += ".00";
    return;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 2);
  out.append(buf, r.ptr);
}

}  // namespace

std::string CurrencyFormat(double x) {
  if (!std::isfinite(x)) return GeneralFormat(x);
  double magnitude = std::fabs(x);
  std::string digits;
  AppendCurrencyDigits(digits, magnitude);
  if (digits == "0.00") return "0.00";  // zero, and whatever rounds to it
  if (x < 0) return "($" + digits + ")";
  return "$" + digits;
}

std::string NotationText(double x, int formatIndex) {
  return formatIndex == 1 ? CurrencyFormat(x) : GeneralFormat(x, false);
}

std::optional<std::string> ToBaseString(const std::string& text, int base) {
  double v = ReadNumber(text);
  if (!std::isfinite(v)) return std::nullopt;
  bool negative = v < 0;
  double magnitude = std::fabs(v);
  double whole = Int(magnitude);
  if (whole > (negative ? 2147483648.0 : 2147483647.0)) return std::nullopt;
  std::int64_t i = static_cast<std::int64_t>(whole);
  double f = magnitude - whole;

  std::string s;
  s.reserve(24);
  if (negative) s += '-';
  std::int64_t power = 1;
  int n = 0;
  while (power <= i) {
    power *= base;
    ++n;
  }
  std::size_t first = s.size();
  for (int k = n; k >= 1; --k) {
    power /= base;
    s += DigitChar(static_cast<int>(i / power));
    i %= power;
  }
  if (s.size() - first > 1 && s[first] == '0') s.erase(first, 1);
  s += '.';
  double place = 1.0 / base;
  while (f >= 0 && s.size() < 22) {
    int digit = static_cast<int>(Int(f / place));
    s += DigitChar(digit);
    f -= digit * place;
    place /= base;
  }
  // The length limit cuts fraction digits only: a long integer part (base 2 from 2^19 on)
  // keeps every digit and runs off the readout's left edge instead of changing its value.
  std::size_t keep = f != 0 ? 21 : 20;
  s.resize(std::max(keep, s.find('.') + 1));
  return s;
}

double FromBaseString(const std::string& text, int base) {
  // The longest leading number of the base, as for decimal text: blanks, an optional "-",
  // digits, a point and fraction digits; whatever follows is not read, so a text that is no
  // number of the base reads as 0 rather than as the codes of its letters.
  auto digitValue = [base](char c) {
    int code = static_cast<unsigned char>(c);
    if (code >= 'a' && code <= 'f') code -= 'a' - 'A';  // a pasted "ff" is FF, not 31F
    int d = -1;
    if (code >= '0' && code <= '9') d = code - '0';
    if (code >= 'A' && code <= 'F') d = code - 'A' + 10;
    return d < base ? d : -1;
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  double value = 0;
  for (; i < text.size() && digitValue(text[i]) >= 0; ++i)
    value = value * base + digitValue(text[i]);
  if (i < text.size() && text[i] == '.') {
    double place = 1.0 / base;
    for (++i; i < text.size() && digitValue(text[i]) >= 0; ++i) {
      value += digitValue(text[i]) * place;
      place /= base;
    }
  }
  return negative ? -value : value;
}

std::string ToDmsString(const std::string& text) {
  double value = ReadNumber(text);
  // A negative angle is its sign before the parts of its magnitude: -1.5 is -1°30', which
  // reads as -1.5 degrees, where floor parts (-2° and +30') would read as -2.5.
  bool negative = value < 0;
  double v = std::fabs(value);
  double d = Int(v);
  // Minutes and seconds are counted in hundredths of a second, so that a fraction just below
  // a boundary through binary rounding (1.2625 is 1.26249999...) is not cut to 44.99 seconds,
  // and 59.99... seconds carry into the next minute.
  double hundredths = Int((v - d) * 360000 + 1e-6);
  if (hundredths >= 360000) {
    d += 1;
    hundredths -= 360000;
  }
  long long total = static_cast<long long>(hundredths);
  long long minutes = total / 6000;
  long long centiseconds = total % 6000;
  std::string result = DecimalText(d);
  if (negative && !result.empty() && result.front() == ' ') result.front() = '-';
  result += kDegreeMark;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld'%02lld.%02lld\"", minutes, centiseconds / 100,
                centiseconds % 100);
  result += buf;
  return result;
}

}  // namespace qrv
