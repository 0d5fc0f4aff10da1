// The Canvas of every test: it records what is drawn on it, as the picture box would draw it
// (a new back colour clears, SetScale sets the user coordinates), with simple text metrics.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/canvas.h"

namespace qrv::test {

// One drawing primitive as it was asked for.
struct Drawn {
  enum Kind { Clear, Pixel, Line, Box, FilledBox, Circle, Arc, Text } What = Clear;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // a circle or arc: its centre in X1, Y1
  double Radius = 0, Start = 0, End = 0;
  Color Ink = 0;  // the colour drawn with; a Clear's is the back colour
  DrawMode Mode = DrawMode::Copy;
  int Pen = 1;
  std::string Printed;  // the text printed
  double FontSize = 0;
  bool Newline = false;
};

class RecordingCanvas : public Canvas {
 public:
  // Without SetScale the user area is `width` x `height` with its origin at the top left.
  explicit RecordingCanvas(double width = 7188, double height = 5352)
      : width_(width), height_(height) {}

  // A character is CharWidthPerPoint units wide per point of font size, a line of text
  // LineHeightPerPoint high.
  double CharWidthPerPoint = 10;
  double LineHeightPerPoint = 23;
  double CharWidth(double points) const { return CharWidthPerPoint * points; }
  double LineHeight(double points) const { return LineHeightPerPoint * points; }

  std::vector<Drawn> Ops;
  Color Fore = 0, Back = 0;
  int Pen = 1;
  DrawMode Mode = DrawMode::Copy;
  FontSettings CurrentFont;
  std::vector<std::string> LoadedFrom;   // the bitmaps loaded, in order
  std::vector<PictureFormat> EncodedAs;  // the encodings asked for, in order
  bool EncodeFails = false;              // the picture cannot be encoded

  // The primitives of one kind, of all drawn or of `from`.
  std::vector<Drawn> Of(Drawn::Kind kind) const { return Of(kind, Ops); }
  std::vector<Drawn> Of(Drawn::Kind kind, const std::vector<Drawn>& from) const {
    std::vector<Drawn> out;
    for (const Drawn& d : from)
      if (d.What == kind) out.push_back(d);
    return out;
  }
  int Count(Drawn::Kind kind) const { return static_cast<int>(Of(kind).size()); }
  // What has been drawn since the last Clear (all, when nothing cleared).
  std::vector<Drawn> SinceClear() const {
    auto it = std::find_if(Ops.rbegin(), Ops.rend(),
                           [](const Drawn& d) { return d.What == Drawn::Clear; });
    return {it.base(), Ops.end()};
  }
  std::vector<Drawn> Texts() const { return Of(Drawn::Text, SinceClear()); }
  // Exclusive-or figures drawn since the last Clear that have not been drawn a second time.
  int XorResidue() const {
    std::map<std::tuple<int, double, double, double, double, Color>, int> count;
    for (const Drawn& d : SinceClear())
      if (d.Mode == DrawMode::Xor) ++count[{d.What, d.X1, d.Y1, d.X2, d.Y2, d.Ink}];
    int odd = 0;
    for (const auto& [key, n] : count) odd += n % 2;
    return odd;
  }

  void SetScale(double left, double top, double right, double bottom) override {
    scaled_ = true;
    left_ = left, top_ = top, right_ = right, bottom_ = bottom;
  }
  void ResetScale() override { scaled_ = false; }
  double ScaleLeft() const override { return scaled_ ? left_ : 0; }
  double ScaleTop() const override { return scaled_ ? top_ : 0; }
  double ScaleWidth() const override { return scaled_ ? right_ - left_ : width_; }
  double ScaleHeight() const override { return scaled_ ? bottom_ - top_ : height_; }

  void Clear() override {
    Drawn d = Make(Drawn::Clear, Back);
    Ops.push_back(d);
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
  }
  void SetBackColor(Color c) override {
    Back = c;
    Clear();
  }
  void SetForeColor(Color c) override { Fore = c; }
  Color ForeColor() const override { return Fore; }
  void SetPenWidth(int pixels) override { Pen = pixels; }
  void SetDrawMode(DrawMode mode) override { Mode = mode; }
  void SetFont(const FontSettings& font) override { CurrentFont = font; }
  FontSettings Font() const override { return CurrentFont; }

  void Pixel(double x, double y, Color c) override {
    Drawn d = Make(Drawn::Pixel, c);
    d.X1 = d.X2 = x, d.Y1 = d.Y2 = y;
    Ops.push_back(d);
  }
  void Line(double x1, double y1, double x2, double y2, Color c) override {
    Drawn d = Make(Drawn::Line, c);
    d.X1 = x1, d.Y1 = y1, d.X2 = x2, d.Y2 = y2;
    Ops.push_back(d);
    CurrentX = x2, CurrentY = y2;
  }
  void Box(double x1, double y1, double x2, double y2, Color c, bool filled) override {
    Drawn d = Make(filled ? Drawn::FilledBox : Drawn::Box, c);
    d.X1 = x1, d.Y1 = y1, d.X2 = x2, d.Y2 = y2;
    Ops.push_back(d);
  }
  void Circle(double cx, double cy, double radius, Color c) override {
    Drawn d = Make(Drawn::Circle, c);
    d.X1 = cx, d.Y1 = cy, d.Radius = radius;
    Ops.push_back(d);
  }
  void Arc(double cx, double cy, double radius, double startRad, double endRad, Color c) override {
    Drawn d = Make(Drawn::Arc, c);
    d.X1 = cx, d.Y1 = cy, d.Radius = radius, d.Start = startRad, d.End = endRad;
    Ops.push_back(d);
  }

  void Print(const std::string& text, bool newline = true) override {
    Drawn d = Make(Drawn::Text, Fore);
    d.X1 = d.X2 = CurrentX, d.Y1 = d.Y2 = CurrentY;
    d.Printed = text;
    d.FontSize = CurrentFont.size;
    d.Newline = newline;
    Ops.push_back(d);
    if (newline) {
      CurrentX = ScaleLeft();
      CurrentY += TextHeight(text);
    } else {
      CurrentX += TextWidth(text);
    }
  }
  double TextWidth(const std::string& text) override {
    // Counts characters, not bytes, of the UTF-8 text.
    const auto n =
        std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    return static_cast<double>(n) * CharWidth(CurrentFont.size);
  }
  double TextHeight(const std::string&) override { return LineHeight(CurrentFont.size); }

  // A stand-in picture: "BM" and the number of primitives drawn so far.
  std::string EncodePicture(PictureFormat format) override {
    EncodedAs.push_back(format);
    if (EncodeFails) return {};
    return "BM" + std::to_string(Ops.size());
  }
  bool LoadBitmap(const std::string& path) override {
    LoadedFrom.push_back(path);
    return true;
  }

 private:
  Drawn Make(Drawn::Kind kind, Color c) const {
    Drawn d;
    d.What = kind;
    d.Ink = c;
    d.Mode = Mode;
    d.Pen = Pen;
    return d;
  }

  double width_, height_;
  bool scaled_ = false;
  double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
};

}  // namespace qrv::test
