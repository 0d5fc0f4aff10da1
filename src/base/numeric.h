// The classic numeric helpers, in one place for the whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

// Int: the next lower whole number (floor).
double Int(double x);

// Rounds half to even into a signed 32-bit integer; nullopt when the value is outside the
// range (or not a number).
std::optional<std::int32_t> RoundInt32(double x);

// Integer division truncating towards zero, and the remainder with the sign of the dividend.
// Both refuse a zero divisor by returning nullopt.
std::optional<std::int32_t> IntDiv(std::int32_t a, std::int32_t b);
std::optional<std::int32_t> ModSigned(std::int32_t a, std::int32_t b);

// A single-precision result: the double rounded through float.
double ToSingle(double x);

// General number format: at most 15 significant digits, no leading zero before the point
// (".5"), exponent form for very large and very small magnitudes ("1.5E+20", "1E-05"). With
// leadingBlank a value that is not negative gets one leading space.
std::string GeneralFormat(double x, bool leadingBlank = false);

// The same text written into out, which holds at least kNumberTextMax characters; returns the
// length. For the hot paths that must not allocate.
constexpr std::size_t kNumberTextMax = 40;
std::size_t GeneralFormatTo(char* out, double x, bool leadingBlank = false);

// The decimal text of a number: the general format with its leading space for a value that is
// not negative, as the standard number-to-text conversion writes it.
inline std::string DecimalText(double x) {
  return GeneralFormat(x, true);
}

// The shortest text that reads back as the same double, laid out as the general format lays
// out its 15 digits (".5", "1E+17", "-1E-311"), with as many digits as that takes (at most
// 17). What the data files hold, so that a save and a load give back every value.
std::string RoundTripFormat(double x);
// The same text written into out (kNumberTextMax characters); returns its length.
std::size_t RoundTripFormatTo(char* out, double x);

// A text that is wholly one decimal number: an optional sign, digits with an optional point
// (always a point, whatever the desktop's locale), an optional exponent; no blanks, words or
// hexadecimal. A value too small for a double reads as zero and a subnormal as itself; a
// value too large for a double is nullopt.
std::optional<double> ParseDecimal(std::string_view text);

// A text that is wholly a whole number from lo to hi (digits with an optional sign).
std::optional<long long> ParseWhole(std::string_view text, long long lo, long long hi);

// The text of a single-precision value: at most seven significant digits, general form.
std::string SingleText(double x);

// The reading rule for numbers held as text: the longest leading decimal number (blanks
// ignored, optional sign, digits, point, fraction, exponent), a leading "$" skipped and a value
// in parentheses negative (the currency form); text without a number reads as 0.
double ReadNumber(std::string_view text);

// True when the value can reach a display (neither infinite nor not a number).
bool IsFinite(double x);

}  // namespace qrv
