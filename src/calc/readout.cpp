/*
 * Turns a line of readout text into strokes on a canvas. PaintReadout first splits off an
 * exponent, then reads the rest from right to left, sorting characters into digits and three bit
 * masks of marks. The marks are drawn from the masks, and the digits and the exponent go through
 * GlyphIndex and DrawGlyph, which look up their strokes in the header's tables. Digits and marks
 * are both placed by their distance from the right end, so the two passes must count alike.
 */
#include "calc/readout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qrv {

namespace {

// One character of UTF-8 text, read backwards or forwards.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80 || i + 1 >= s.size()) {
    ++i;
    return c;
  }
  // The lead byte tells how many bytes follow. A stray byte from 0x80 to 0xBF gives 0 and stands
  // for itself, which is how the single-byte code 149 reaches IsDegreeMark.
  int extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : (c >= 0xC0 ? 1 : 0));
  char32_t cp = extra == 3 ? (c & 7) : (extra == 2 ? (c & 15) : (c & 31));
  if (extra == 0) cp = c;
  ++i;
  for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 63);
  }
  return cp;
}

bool IsDegreeMark(char32_t c) {
  return c == 0xB0 || c == 0x2022 || c == 149;  // "°", the bullet, or its single-byte code
}

void DrawGlyph(Canvas& canvas, int glyph, double left, double divisor, double top, Color color) {
  // The glyph must be 0 or more, because it is used as a table index unchecked; both callers skip
  // -1.
  unsigned mask = GlyphTable[static_cast<std::size_t>(glyph)];
  for (std::size_t s = 0; s < SegmentTable.size(); ++s) {
    if (!(mask & (1u << s))) continue;
    const Segment& g = SegmentTable[s];
    if (divisor == 1) {
      canvas.Line(left + g.X1, g.Y1 + top, left + g.X2, g.Y2 + top, color);
    } else {
      canvas.Line(left + std::floor(g.X1 / divisor), std::floor(g.Y1 / divisor) + top,
                  left + std::floor(g.X2 / divisor), std::floor(g.Y2 / divisor) + top, color);
    }
  }
}

}  // namespace

int GlyphIndex(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
  switch (c) {
    case '+':
      return 16;
    case '-':
      return 17;
    case 'r':
      return 18;
    case 'o':
      return 19;
    case '$':
      return 20;
    case '(':
      return 21;
    case ')':
      return 22;
    case '\'':
      return 23;
    case '"':
      return 24;
    default:
      return -1;
  }
}

bool HasExponentField(std::string_view text) {
  // "E", a sign and two digits: a typed hexadecimal E123 has no sign and stays digits.
  if (text.size() < 4 || text[text.size() - 4] != 'E') return false;
  char sign = text[text.size() - 3];
  return sign == '+' || sign == '-';
}

void PaintReadout(Canvas& canvas, std::string_view text, std::string_view typedExponent,
                  Color color) {
  std::string_view exponent = typedExponent;
  if (HasExponentField(text)) {
    // Taken before the suffix is cut: "1E+05" gives the exponent "+05" and leaves "1".
    exponent = text.substr(text.size() - 3);
    text.remove_suffix(4);
  }

  // Marks belong to the digit on their left: bit p of a mask marks the digit with p digits to
  // its right.
  std::vector<char32_t> digits;  // left to right
  std::uint32_t pointMask = 0, colonMask = 0, degreeMask = 0;
  {
    std::vector<char32_t> chars;
    for (std::size_t i = 0; i < text.size();) chars.push_back(DecodeAt(text, i));
    int p = 0;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
      // For "12.5" the point is met after one digit, so it sets bit 1, the bit of the 2.
      std::uint32_t bit = p < 32 ? (1u << p) : 0u;
      if (*it == '.') {
        pointMask |= bit;
      } else if (*it == ':') {
        pointMask |= bit;
        colonMask |= bit;
      } else if (IsDegreeMark(*it)) {
        degreeMask |= bit;
      } else {
        digits.push_back(*it);
        ++p;
      }
    }
    std::reverse(digits.begin(), digits.end());
  }

  canvas.Clear();
  const int count = static_cast<int>(digits.size());
  // Runs one cell past the digits, so that the point of ".5", which has no digit on its left, is
  // still drawn.
  for (int c = kReadoutCells; c >= kReadoutCells - count; --c) {
    int bit = kReadoutCells - c;
    // The masks have 32 bits, and a shift by 32 or more would be undefined.
    if (bit >= 32) break;
    double x = (c - 1) * kCellWidth;
    if (pointMask & (1u << bit)) canvas.Line(x + 200, 420, x + 200, 430, color);
    if (colonMask & (1u << bit)) canvas.Line(x + 210, 250, x + 210, 260, color);
    if (degreeMask & (1u << bit)) canvas.Circle(x + 310, 120, 30, color);
  }

  int glyph = -1;
  for (int i = 0; i < count; ++i) {
    int g = GlyphIndex(digits[static_cast<std::size_t>(i)]);
    if (g >= 0) glyph = g;  // a character without a glyph repeats the one before it
    if (glyph < 0) continue;
    int fromRight = count - 1 - i;
    // The last digit lands in the rightmost cell, at 19 * 300 = 5700.
    double left = (kReadoutCells - 1 - fromRight) * kCellWidth;
    DrawGlyph(canvas, glyph, left, 1, 100, color);
  }

  glyph = -1;
  for (std::size_t j = 0; j < exponent.size(); ++j) {
    int g = GlyphIndex(static_cast<unsigned char>(exponent[j]));
    if (g >= 0) glyph = g;
    if (glyph < 0) continue;
    DrawGlyph(canvas, glyph, static_cast<double>(j) * kExponentPitch + kExponentLeft, 3, 100,
              color);
  }
}

}  // namespace qrv
