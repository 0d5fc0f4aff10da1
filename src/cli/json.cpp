/*
 * Builds JSON by appending to a string the caller owns, so a command can join the pieces in order,
 * writing the outer braces and the commas between them itself. Number output ends in
 * ShortestNumber, which also serves CSV. Slots and list positions count from 0 inside and are
 * written from 1.
 */
#include "cli/json.h"

#include <charconv>
#include <cmath>

#include "base/numeric.h"
#include "calc/parameter_bay.h"
#include "formulas/formula_record.h"

namespace qrv::cli {

std::string ShortestNumber(double x) {
  if (!std::isfinite(x)) return {};
  // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so 40
  // is enough and the result needs no error check.
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

void AppendJsonNumber(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  out += ShortestNumber(x);
}

void AppendJsonNumberText(std::string& out, std::string_view text) {
  const std::size_t digit = text.find_first_of("0123456789");
  if (digit == std::string_view::npos) {
    out += "null";
    return;
  }
  AppendJsonNumber(out, ReadNumber(text));
}

void AppendJsonFormula(std::string& out, int index, std::string_view name) {
  out += "\"formula\":{\"number\":";
  out += std::to_string(index + 1);
  out += ",\"name\":";
  AppendJsonString(out, TrimRightView(name));
  out += '}';
}

void AppendJsonParameters(std::string& out, const ParameterBay& bay) {
  out += "\"parameters\":[";
  bool first = true;
  for (int slot = 0; slot < kBaySize; ++slot) {
    const std::string_view name = TrimRightView(bay.ParamText(slot));
    // A skipped row still counts: if row 2 has no name, the numbers go from 1 to 3.
    if (name.empty()) continue;
    if (!first) out += ',';
    first = false;
    out += "{\"number\":";
    out += std::to_string(slot + 1);
    out += ",\"name\":";
    AppendJsonString(out, name);
    out += ",\"value\":";
    AppendJsonNumber(out, ReadNumber(bay.Param(slot)));
    out += '}';
  }
  out += ']';
}

}  // namespace qrv::cli
