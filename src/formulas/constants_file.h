// The constants file "qrvncnst.dat": lines ending in CR LF, the count first, then per constant
// its value and its quoted name, each on a line of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qrv {

constexpr int kMaxConstants = 1001;  // indices 0..1000

struct ConstantRecord {
  double Value = 0;
  std::string Name;  // UTF-8; Windows-1252 in the file
  bool operator==(const ConstantRecord&) const = default;
};

// Pi, the gravitational constant and the acceleration of free fall.
std::vector<ConstantRecord> DefaultConstants();

std::string EncodeConstantsFile(const std::vector<ConstantRecord>& constants);

// nullopt when the text does not hold a count (0..1001) followed by that many value and name
// items.
std::optional<std::vector<ConstantRecord>> DecodeConstantsFile(const std::string& bytes);

}  // namespace qrv
