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

// The text of a single-precision value: at most seven significant digits, general form.
std::string SingleText(double x);

// The reading rule for numbers held as text: the longest leading decimal number (blanks
// ignored, optional sign, digits, point, fraction, exponent), a leading "$" skipped and a value
// in parentheses negative (the currency form); text without a number reads as 0.
double ReadNumber(std::string_view text);

// True when the value can reach a display (neither infinite nor not a number).
bool IsFinite(double x);

}  // namespace qrv
