// Number texts shared by the whole program: the display formats, the number bases and the
// degrees-minutes-seconds text. The general format, the reading rule and the single-precision
// text are in numeric.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qrv {

// The degree mark of a degrees-minutes-seconds text (UTF-8 "°"); the readout draws it as a
// small circle.
inline constexpr std::string_view kDegreeMark = "\xC2\xB0";

// The currency format, $###################0.00;($###################0.00);0.00: "$", at least
// one integer digit, two decimals, a negative value in parentheses, zero as "0.00".
std::string CurrencyFormat(double x);

// A value in the display format with the given index: 0 = the general format (no leading
// blank), 1 = the currency format.
std::string NotationText(double x, int formatIndex);

// The decimal number `text` in base 2, 8 or 16, always with a point and padded with zero
// fraction digits to 20 characters (21 when digits remain): 5 in base 2 gives
// "101.0000000000000000". Integer digits are never cut. A negative value gets a leading "-"
// before its magnitude. nullopt when the integer part does not fit in 32 bits.
std::optional<std::string> ToBaseString(const std::string& text, int base);

// Reads the longest leading number of base 2, 8 or 16 in the text: blanks, an optional "-",
// digits of the base (a-f as A-F), an optional point and fraction. Text without one reads as 0.
double FromBaseString(const std::string& text, int base);

// Decimal degrees to degrees, minutes and seconds: 12.5 gives 12°30'00.00" (kDegreeMark,
// apostrophe, double-quote mark).
std::string ToDmsString(const std::string& text);

}  // namespace qrv
