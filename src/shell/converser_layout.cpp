#include "shell/converser_layout.h"

#include <algorithm>
#include <cmath>

namespace qrv::shell {

namespace {
double Int(double v) {
  return std::floor(v);
}
long long IntDivide(double a, double b) {
  return static_cast<long long>(std::llround(a)) / static_cast<long long>(std::llround(b));
}
}  // namespace

FontSettings ConverserMessageFont() {
  return FontSettings{"Arial", 9.6, true, false, false};
}

FontSettings ConverserFieldFont(double size) {
  return FontSettings{"Arial", size, true, false, false};
}

std::vector<std::string> MessageLines(const std::string& message) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

namespace {

// Where the UTF-8 character after the one at `i` begins.
std::size_t NextCharacter(const std::string& text, std::size_t i) {
  ++i;
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Splits a word wider than `width` into pieces that fit, each as long as it can be, broken after
// a '/' where the piece holds one (a path stays readable), else between characters. Every piece
// holds at least one character, however narrow the width.
void BreakWord(const std::string& word, double width, const TextMetrics& metrics,
               const FontSettings& font, std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (start < word.size()) {
    std::size_t end = NextCharacter(word, start);
    for (std::size_t next = end; next < word.size(); next = NextCharacter(word, next)) {
      const std::size_t after = NextCharacter(word, next);
      if (metrics.Width(word.substr(start, after - start), font) > width) break;
      end = after;
    }
    if (end < word.size()) {
      const std::size_t slash = word.rfind('/', end - 1);
      if (slash != std::string::npos && slash > start && slash + 1 < end) end = slash + 1;
    }
    lines.push_back(word.substr(start, end - start));
    start = end;
  }
}

}  // namespace

std::vector<std::string> WrapMessage(const std::string& message, double width,
                                     const TextMetrics& metrics, const FontSettings& font) {
  std::vector<std::string> lines;
  for (const std::string& line : MessageLines(message)) {
    if (metrics.Width(line, font) <= width) {
      lines.push_back(line);
      continue;
    }
    // Word by word; the space where a line breaks is dropped.
    std::string current;
    std::size_t i = 0;
    while (i <= line.size()) {
      std::size_t space = line.find(' ', i);
      if (space == std::string::npos) space = line.size();
      const std::string word = line.substr(i, space - i);
      const std::string joined = current.empty() ? word : current + " " + word;
      if (metrics.Width(joined, font) <= width) {
        current = joined;
      } else {
        if (!current.empty()) lines.push_back(current);
        current.clear();
        if (metrics.Width(word, font) <= width) {
          current = word;
        } else {
          BreakWord(word, width, metrics, font, lines);
          // The word's last piece starts the next line, so that the text after it may join it.
          current = lines.back();
          lines.pop_back();
        }
      }
      i = space + 1;
    }
    lines.push_back(current);
  }
  return lines;
}

ConverserLayout LayoutConverser(const ConverserInput& in, const TextMetrics& metrics) {
  ConverserLayout out;
  const FontSettings messageFont = ConverserMessageFont();
  // 0. Lines wider than a comfortable measure, or than the screen leaves room for beside the
  // picture (a third of the text's width more), wrap at spaces: the dialog grows downwards.
  const double room =
      in.HasIcon ? std::floor((in.ScreenWidth - 300) * 3 / 4) : in.ScreenWidth - 300;
  const std::vector<std::string> lines = WrapMessage(
      in.Message, std::min(kConverserReadableWidth, std::max(room, 1.0)), metrics, messageFont);
  for (std::size_t i = 0; i < lines.size(); ++i) out.Text += (i ? "\r\n" : "") + lines[i];

  // 1. The widest line.
  for (const std::string& line : lines) out.W = std::max(out.W, metrics.Width(line, messageFont));
  const double W = out.W;

  // 2, 3. The picture is a square a third as wide as the text.
  out.Message = {150, 840, W, 492};
  if (in.HasIcon) {
    out.I = Int(W / 3);
    out.Icon = {120, 120, out.I, out.I};
    out.Message.Left = out.I + 150;
  }
  const double I = out.I;
  out.T = W + I;
  const double T = out.T;

  // 4, 5. The title line ends near the right edge.
  out.CaptionShown = !in.Caption.empty();
  out.TopCaption = {0, 0, out.CaptionShown ? T + 150 : 6252, 250};
  out.Window.Width = T + 300;

  // 6. The typed-answer line.
  double F = 0;
  out.Response = {120, 1200, 6012, 564};
  if (in.WantsText) {
    out.Response.Left = 150;
    out.Response.Width = T;
    F = Int(T / 14);
    out.Response.Height = Int(F / 1.8);
    out.ResponseFontSize = Int(F / 10);
  }

  // 7, 8. The answer fields side by side.
  const int count = std::clamp(int(in.Buttons.size()), 1, kConverserFields);
  const double B = Int(T / count);
  for (int i = 0; i < kConverserFields; ++i) {
    out.FeedbackShown[i] = i < count && i < int(in.Buttons.size());
    out.Feedback[i] = {120 + 1200.0 * i, 2880, 1212, 972};
    if (i < count) {
      out.Feedback[i].Left = 150 + i * B;
      out.Feedback[i].Width = B;
    }
  }

  // 9, 10. The largest caption size up to 36 points that fits each field.
  double hmax = 0;
  for (int i = 0; i < count && i < int(in.Buttons.size()); ++i) {
    const std::string& caption = in.Buttons[i];
    double size = 4;
    for (int s = 36; s >= 4; --s) {
      if (metrics.Width(caption, ConverserFieldFont(s)) <= B) {
        size = s;
        break;
      }
    }
    out.FeedbackFontSize[i] = size;
    hmax = std::max(hmax, metrics.Height(caption, ConverserFieldFont(size)));
  }
  out.BH = Int(hmax * 1.25);

  // 11. The message centred on the middle of the picture.
  const double messageHeight = metrics.Height(out.Text, messageFont);
  out.Message.Top = 120 + double(IntDivide(I, 2) - IntDivide(messageHeight, 2));
  // Without a picture a message of several lines would start above the window's edge.
  if (out.Message.Top < 0) out.Message.Top = 0;
  // The box holds every line of the message (two lines can be taller than the box was drawn).
  out.Message.Height = std::max(out.Message.Height, std::ceil(messageHeight));

  // A message taller than the picture pushes the fields and the typed-answer line down, so that
  // they never cover its last lines.
  const double below = std::max(0.0, out.Message.Top + messageHeight + 120 - (I + 400));

  // 12. The fields under the picture; the unused ones off the window.
  for (int i = 0; i < kConverserFields; ++i) {
    if (i < count) {
      out.Feedback[i].Height = out.BH;
      out.Feedback[i].Top = I + 400 + below;
    } else {
      out.Feedback[i].Top = in.ScreenHeight;
    }
  }

  // 13, 14.
  double R = 400;
  if (in.WantsText) {
    out.Response.Top = I + out.BH + 400 + below;
    R = out.Response.Height + 400;
  } else {
    out.Response.Top = in.ScreenHeight;
    out.Response.Height = 0;
  }
  out.Window.Height = I + 200 + out.BH + R + below;

  // 15. Centred on the screen.
  out.Window.Top = Int(in.ScreenHeight / 2 - out.Window.Height / 2);
  out.Window.Left = Int(in.ScreenWidth / 2 - out.Window.Width / 2);
  return out;
}

int SafeAnswer(const std::vector<std::string>& buttons) {
  const int count = std::min(int(buttons.size()), kConverserFields);
  for (int i = 0; i < count; ++i)
    if (buttons[static_cast<std::size_t>(i)] == "No") return i;
  return count == 1 ? 0 : -1;
}

}  // namespace qrv::shell
