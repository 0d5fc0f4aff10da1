/*
 * Writes the constants as text lines and reads them back item by item. Both directions must keep
 * the same order: the count, then value before name for each constant.
 */
#include "formulas/constants_file.h"

#include "base/cp1252.h"
#include "base/text_items.h"

namespace qrv {

std::vector<ConstantRecord> DefaultConstants() {
  return {{3.1415927, "Pi"},
          {6.6732E-11, "Gravitational constant"},
          {9.80665, "Acceleration of free fall"}};
}

std::string EncodeConstantsFile(const std::vector<ConstantRecord>& constants) {
  std::string out = std::to_string(constants.size()) + "\r\n";
  for (const auto& c : constants) {
    out += FileNumberText(c.Value) + "\r\n";
    out += Utf8ToCp1252(QuotedText(c.Name)) + "\r\n";
  }
  return out;
}

std::optional<std::vector<ConstantRecord>> DecodeConstantsFile(const std::string& bytes) {
  std::string text = Cp1252ToUtf8(bytes);
  TextItems items(text);
  // A count outside 0..kMaxConstants is refused before it steers the loop; items after the last
  // counted constant are not looked at.
  auto count = items.NextCount(0, kMaxConstants);
  if (!count) return std::nullopt;
  std::vector<ConstantRecord> constants;
  for (int i = 0; i < *count; ++i) {
    auto value = items.NextNumber();
    if (!value) return std::nullopt;
    auto name = items.NextText();
    if (!name) return std::nullopt;
    constants.push_back({*value, *name});
  }
  return constants;
}

}  // namespace qrv
