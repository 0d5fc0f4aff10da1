// A learned formula: the recorded keys with the parameter bay as it stood when it was saved.
// The same fields, in this order and at these widths, are a record of the formula file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/modes.h"
#include "calc/parameter_bay.h"

namespace qrv {

constexpr int kBuiltinCount = 12;
constexpr int kMaxUserFormulas = 1000;
constexpr int kKeySlots = 251;         // Keys(0)..Keys(250)
constexpr int kMaxRecordedKeys = 249;  // StepCount = keys + 1 stays within the slots
constexpr int kNameBytes = 128;        // Name and each ParamNames field
constexpr int kFormulaRecordBytes = 1656;

// The texts are held as the fields give them back, without the blanks that pad them in the
// file: most of a field is padding, and a list of formulas need not carry it.
struct FormulaRecord {
  std::string Name;            // UTF-8; in the file Windows-1252, blank-padded to 128 bytes
  std::int16_t StepCount = 1;  // recorded keys + 1
  Notation NotationIndex = Notation::Alg;      // the file stores its number
  std::array<std::int16_t, kKeySlots> Keys{};  // the keys are at 1..StepCount-1
  std::array<double, kBaySize> FromValues{};
  std::array<std::string, kBaySize> ParamNames{};
  std::array<AxisMark, kBaySize> AxisMarks{};
  std::array<double, kBaySize> ToValues{};

  bool operator==(const FormulaRecord&) const = default;
};

// Field offsets within a record.
namespace formula_offset {
constexpr int kName = 0;
constexpr int kStepCount = 128;
constexpr int kNotationIndex = 130;
constexpr int kKeys = 132;
constexpr int kFromValues = 634;
constexpr int kParamNames = 690;
constexpr int kAxisMarks = 1586;
constexpr int kToValues = 1600;
}  // namespace formula_offset

// A text as a fixed field holds it: cut to 128 bytes of Windows-1252 and padded with blanks,
// given back as UTF-8.
std::string FitField(const std::string& text);

// A text as a FormulaRecord keeps it: what the field would hold, without the trailing blanks.
std::string FieldText(const std::string& text);

// Trailing blanks removed.
std::string TrimRight(const std::string& text);
std::string_view TrimRightView(std::string_view text);  // the same, without a copy

}  // namespace qrv
