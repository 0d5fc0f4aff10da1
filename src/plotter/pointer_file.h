// The pointer figure "pointer.grm" the plotter draws on its compass: a count, then one pair
// (angle in degrees, radius in figure units) per point; a radius of 0 lifts the pen.
#pragma once

#include <string>
#include <vector>

namespace qrv {

inline constexpr const char* kPointerFileName = "pointer.grm";
constexpr int kMaxPointerCount = 10000;

struct PointerFigure {
  // Point i of the figure (0-based) is (Angle[i], Radius[i]); both hold PointerCount entries.
  std::vector<double> Angle, Radius;
  int PointerCount() const { return static_cast<int>(Angle.size()); }
};

// An empty figure for a text that is not a whole figure (a bad count, fewer pairs than
// announced, an item that is not a number).
PointerFigure DecodePointerFile(const std::string& bytes);

// An empty figure when the file is missing or unreadable.
PointerFigure ReadPointerFile(const std::string& path);

}  // namespace qrv
