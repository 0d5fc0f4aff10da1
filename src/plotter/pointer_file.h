// The pointer figure "pointer.grm" the plotter draws on its compass: a count, then one pair
// (angle in degrees, radius in figure units) per point; a radius of 0 lifts the pen.
#pragma once

#include <cstddef>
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

// No real figure comes near this many bytes (one of kMaxPointerCount points is under 400 KB);
// a longer file is not read.
constexpr std::size_t kMostPointerBytes = std::size_t(1) << 20;

// The figure drawn when the file is refused: the arrow the program ships as its pointer.grm.
PointerFigure BuiltinPointerFigure();

// An empty figure when the file is missing or unreadable, nothing said. A file that is not a
// regular file (a FIFO, a device) or is longer than kMostPointerBytes is not read (at most that
// many bytes of it): the built-in figure, and in `refused` what to tell the user.
PointerFigure ReadPointerFile(const std::string& path, std::string* refused = nullptr);

}  // namespace qrv
