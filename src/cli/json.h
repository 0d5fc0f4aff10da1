// The pieces of the commands' JSON output: numbers written as JSON has them, the formula and
// its parameters (strings: AppendJsonString in cli.h).
#pragma once

#include <string>
#include <string_view>

#include "cli/cli.h"

namespace qrv {
class ParameterBay;
}

namespace qrv::cli {

// A number as the shortest text that reads back as the same double ("0.5", "1e+20", "-3");
// null for a value that is infinite or not a number.
void AppendJsonNumber(std::string& out, double x);

// The same shortest text, "" for a value that is infinite or not a number (a CSV field).
std::string ShortestNumber(double x);

// The number a text shows (the reading rule), or null for a text without one ("", "Error").
void AppendJsonNumberText(std::string& out, std::string_view text);

// `"formula":{"number":N,"name":"..."}` for the formula at `index` of the list.
void AppendJsonFormula(std::string& out, int index, std::string_view name);

// `"parameters":[{"number":N,"name":"...","value":V},...]`: the rows of the bay that have a
// name, with the values they hold.
void AppendJsonParameters(std::string& out, const ParameterBay& bay);

}  // namespace qrv::cli
