// The message dialog's layout: where the picture, the message, the answer fields and the
// typed-answer line go, and how large the answer captions are drawn. A pure function of the
// texts and their measured sizes, in twips.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/canvas.h"

namespace qrv::shell {

struct TwipsBox {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TwipsBox&) const = default;
};

// Text sizes in twips for a font.
struct TextMetrics {
  std::function<double(const std::string& text, const FontSettings& font)> Width;
  std::function<double(const std::string& text, const FontSettings& font)> Height;
};

struct ConverserInput {
  std::string Message;  // "\r\n" starts a new line
  std::string Caption;
  std::vector<std::string> Buttons;  // 1 to 5
  bool HasIcon = false;              // the picture file was loaded
  bool WantsText = false;
  double ScreenWidth = 0, ScreenHeight = 0;  // twips
};

// The fonts of the dialog.
FontSettings ConverserMessageFont();                 // Arial 9.6 bold
FontSettings ConverserFieldFont(double size = 7.8);  // Arial bold at a size

constexpr int kConverserFields = 5;

// The answer Escape gives: "No" where there is one, otherwise the only answer; -1 when a
// question has several answers and none of them is "No" (Escape then gives none).
int SafeAnswer(const std::vector<std::string>& buttons);

// The widest a message line grows before it wraps: about 70 characters of the message font.
constexpr double kConverserReadableWidth = 7200;

struct ConverserLayout {
  std::string Text;  // the message as drawn: its lines, wrapped, joined by "\r\n"
  double W = 0;      // widest message line
  double I = 0;      // picture side (0 without a picture)
  double T = 0;      // W + I
  double BH = 0;     // answer field height
  TwipsBox Window;
  TwipsBox Icon;
  TwipsBox Message;
  TwipsBox TopCaption;
  bool CaptionShown = false;
  TwipsBox Response;
  double ResponseFontSize = 0;
  std::array<TwipsBox, kConverserFields> Feedback{};
  std::array<bool, kConverserFields> FeedbackShown{};
  std::array<double, kConverserFields> FeedbackFontSize{};
};

ConverserLayout LayoutConverser(const ConverserInput& in, const TextMetrics& metrics);

// The lines of a message ("\r\n", or a lone "\r" or "\n", starts a new line).
std::vector<std::string> MessageLines(const std::string& message);

// The lines of a message, each line wider than `width` broken at spaces, and a word wider than
// it after a '/' or between characters.
std::vector<std::string> WrapMessage(const std::string& message, double width,
                                     const TextMetrics& metrics, const FontSettings& font);

}  // namespace qrv::shell
