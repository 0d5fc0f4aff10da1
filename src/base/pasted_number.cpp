#include "base/pasted_number.h"

#include "base/numeric.h"

namespace qrv {

namespace {

// One character of UTF-8 text: its code point and its length in bytes. A byte that starts no
// well-formed sequence is a character of its own that matches nothing below.
struct Char {
  char32_t Code = 0;
  std::size_t Length = 0;
};

Char At(std::string_view s, std::size_t i) {
  if (i >= s.size()) return {};
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return {b, 1};
  const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (length == 1 || i + length > s.size()) return {0xFFFD, 1};
  char32_t code = b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return {0xFFFD, 1};
    code = (code << 6) | (c & 0x3F);
  }
  return {code, length};
}

constexpr char32_t kMinusSign = 0x2212;

bool IsSpaceLike(char32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x2007 || c == 0x2009 || c == 0x202F;
}

bool IsBlank(char32_t c) {
  return IsSpaceLike(c) || c == '\t' || c == '\r' || c == '\n';
}

bool IsApostropheLike(char32_t c) {
  return c == '\'' || c == 0x2019;
}

bool IsCurrencySign(char32_t c) {
  return c == '$' || (c >= 0xA2 && c <= 0xA5) || (c >= 0x20A0 && c <= 0x20CF);
}

bool IsSign(char32_t c) {
  return c == '+' || c == '-' || c == kMinusSign;
}

bool IsAsciiDigit(std::string_view s, std::size_t i) {
  return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// Whether the character at i is the separator: the same text, or of the same family when the
// separator is a space or an apostrophe (a no-break space is typed as a plain one).
std::size_t MatchSeparator(std::string_view s, std::size_t i, std::string_view separator) {
  if (separator.empty() || i >= s.size()) return 0;
  if (s.substr(i, separator.size()) == separator) return separator.size();
  const char32_t want = At(separator, 0).Code;
  const Char have = At(s, i);
  if (IsSpaceLike(want) && IsSpaceLike(have.Code)) return have.Length;
  if (IsApostropheLike(want) && IsApostropheLike(have.Code)) return have.Length;
  return 0;
}

}  // namespace

std::string PastedNumberText(std::string_view text, const NumberConventions& conventions) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    for (Char c = At(text, i); c.Length && IsBlank(c.Code); c = At(text, i)) i += c.Length;
  };
  skipBlanks();
  bool negative = false;
  if (i < text.size() && text[i] == '(') {
    negative = true;
    ++i;
    skipBlanks();
  }
  bool sign = false, currency = false;
  for (;;) {
    const Char c = At(text, i);
    if (!sign && IsSign(c.Code)) {
      sign = true;
      if (c.Code != '+') negative = true;
    } else if (!currency && IsCurrencySign(c.Code)) {
      currency = true;
    } else {
      break;
    }
    i += c.Length;
    skipBlanks();
  }

  std::string number = negative ? "-" : "";
  const std::size_t digitsStart = number.size();
  std::size_t run = 0;
  for (; IsAsciiDigit(text, i); ++i, ++run) number += text[i];
  // Groups of three after a first group of one to three digits; a separator that no such
  // group follows ends the number before it.
  if (run >= 1 && run <= 3) {
    for (;;) {
      const std::size_t sep = MatchSeparator(text, i, conventions.Group);
      const std::size_t g = i + sep;
      if (!sep || !IsAsciiDigit(text, g) || !IsAsciiDigit(text, g + 1) ||
          !IsAsciiDigit(text, g + 2) || IsAsciiDigit(text, g + 3))
        break;
      number.append(text.substr(g, 3));
      i = g + 3;
    }
  }
  const bool integerDigits = number.size() > digitsStart;
  bool fractionDigits = false;
  if (const std::size_t sep = MatchSeparator(text, i, conventions.Decimal);
      sep && (integerDigits || IsAsciiDigit(text, i + sep))) {
    i += sep;
    if (IsAsciiDigit(text, i)) {
      number += '.';
      for (; IsAsciiDigit(text, i); ++i) number += text[i];
      fractionDigits = true;
    }
  }
  if (!integerDigits && !fractionDigits) return "";

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    std::string exponent = "E";
    const Char c = At(text, j);
    if (IsSign(c.Code)) {
      exponent += c.Code == '+' ? '+' : '-';
      j += c.Length;
    }
    if (IsAsciiDigit(text, j)) {
      for (; IsAsciiDigit(text, j); ++j) exponent += text[j];
      number += exponent;
    }
  }
  return number;
}

double ReadPastedNumber(std::string_view text, const NumberConventions& conventions) {
  const std::string number = PastedNumberText(text, conventions);
  return number.empty() ? 0 : ReadNumber(number);
}

}  // namespace qrv
