// The parameter bay: seven registers, each with the value a formula reads (the range start),
// the range end, the register's name and the axis mark of its button. The bay keeps its own
// rules; the boxes and buttons of the window only call them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qrv {

constexpr int kBaySize = 7;  // registers M1..M7

// The captions of the axis buttons.
inline constexpr const char* kNoAxisCaption = "---";
inline constexpr const char* kXAxisCaption = "x >>";
inline constexpr const char* kYAxisCaption = "y >>";

// An axis mark; the formula file stores it as its number (0 none, 1 x, 2 y).
enum class AxisMark : std::int16_t { None = 0, X = 1, Y = 2 };
inline constexpr AxisMark kNoAxisMark = AxisMark::None;
inline constexpr AxisMark kXAxisMark = AxisMark::X;
inline constexpr AxisMark kYAxisMark = AxisMark::Y;

const char* AxisCaptionFor(AxisMark mark);
AxisMark AxisMarkOf(const std::string& caption);

class ParameterBay {
 public:
  ParameterBay();

  // The boxes of a register (slot 0..6). Out-of-range slots read as "".
  const std::string& Param(int slot) const;      // the value, and the start of a range
  const std::string& ParamTo(int slot) const;    // the end of a range
  const std::string& ParamText(int slot) const;  // the register's name
  const std::string& AxisCaption(int slot) const;
  int XAxisParam() const { return xAxis_; }  // -1 = none
  int YAxisParam() const { return yAxis_; }

  // The texts as the user types them into the boxes.
  void SetParam(int slot, std::string text);
  void SetParamTo(int slot, std::string text);
  void SetParamText(int slot, std::string text);

  // The bank key: an empty register ("0" or "") takes the text, an occupied one keeps its own.
  void StoreIfEmpty(int slot, const std::string& text);
  // An axis button: an empty range end takes the text shown.
  void FillRangeEndIfEmpty(int slot, const std::string& text);
  // The x (left button) or y (right button) mark moves to the slot; the other axis leaves it.
  void MarkXAxis(int slot);
  void MarkYAxis(int slot);
  // Shows a mark on a button without choosing it (a stored formula's marks are shown only).
  void ShowAxisMark(int slot, AxisMark mark);

  // Clear All in two stages: the values and range ends; then the names and the axis marks,
  // whose choice goes with their captions.
  void ClearValues();
  void ClearNamesAndAxes();
  // The names only, when the formula they belong to is deleted.
  void ClearNames();

 private:
  static bool Valid(int slot) { return slot >= 0 && slot < kBaySize; }
  static std::size_t At(int slot) { return static_cast<std::size_t>(slot); }
  // Moves one axis's mark to the slot, taking it from the other axis where that had it.
  void MarkAxis(int slot, int& axis, int& otherAxis, const char* caption);

  std::array<std::string, kBaySize> param_;
  std::array<std::string, kBaySize> paramTo_;
  std::array<std::string, kBaySize> paramText_;
  std::array<std::string, kBaySize> axisCaption_;
  int xAxis_ = -1;
  int yAxis_ = -1;
};

}  // namespace qrv
