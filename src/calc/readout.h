// The seven-segment readout: 20 slanted digit cells, the point, colon and degree marks that
// belong to the digit on their left, and a raised three-character exponent field. Drawn in the
// readout's own units (6527 x 504).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/canvas.h"

namespace qrv {

constexpr int kReadoutCells = 20;
constexpr int kCellWidth = 300;
constexpr int kExponentLeft = 6080;
constexpr int kExponentPitch = 100;

// Bit k set = segment k lit.
inline constexpr std::array<std::uint8_t, 25> GlyphTable{
    119, 36, 93, 109, 46,  107, 123, 37, 127, 111, 63, 122, 83,  // 0-9, A, B (b), C
    124, 91, 27,                                                 // D (d), E, F
    136, 8,  24, 120, 235, 83,  101, 2,  6,                      // + - r o $ ( ) ' "
};

struct Segment {
  int X1, Y1, X2, Y2;
};

// Each segment is one line inside a 300-unit-wide cell; the glyphs slant to the right.
inline constexpr std::array<Segment, 8> SegmentTable{{
    {140, 0, 250, 0},      // top
    {105, 30, 60, 120},    // upper left
    {275, 30, 230, 120},   // upper right
    {90, 150, 180, 150},   // middle
    {45, 180, 0, 260},     // lower left
    {210, 180, 175, 260},  // lower right
    {30, 300, 135, 300},   // bottom
    {172, 50, 93, 250},    // diagonal, for + and $
}};

// The glyph of a character, or -1 when it has none.
int GlyphIndex(char32_t c);

// True when the text ends in an exponent field of its own: "E", sign, two digits.
bool HasExponentField(std::string_view text);

// Clears the canvas and draws `text` (leading blanks already removed). An exponent at the end
// of the text is drawn in the exponent field; otherwise `typedExponent` is, when not empty.
void PaintReadout(Canvas& canvas, std::string_view text, std::string_view typedExponent,
                  Color color);

}  // namespace qrv
