// A Canvas that records what is drawn on it, with simple text metrics: a character is
// 10 units wide per point of font size, a line of text 23 units high per point.
#pragma once

#include <string>
#include <vector>

#include "base/canvas.h"

namespace qrv::test {

// One drawing call. A pixel repeats its point in both corners, and a text holds the pen position
// from before it was printed.
struct Drawn {
  enum Kind { Clear, Text, Line, Box, FilledBox, Pixel } What = Clear;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Color C = 0;
  std::string S;        // the text printed
  double FontSize = 0;  // for text
  bool Newline = false;
};

// Scale calls are ignored and the origin stays at 0, so coordinates are recorded exactly as the
// caller passes them.
class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(double width = 7188, double height = 5352) : width_(width), height_(height) {}

  std::vector<Drawn> Ops;

  // Returns copies in drawing order, including what was drawn before a later Clear.
  std::vector<Drawn> Of(Drawn::Kind kind) const {
    std::vector<Drawn> out;
    for (const Drawn& d : Ops)
      if (d.What == kind) out.push_back(d);
    return out;
  }

  void SetScale(double, double, double, double) override {}
  void ResetScale() override {}
  double ScaleLeft() const override { return 0; }
  double ScaleTop() const override { return 0; }
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }

  // Appends a record instead of emptying Ops, so earlier drawing stays there to be checked; the
  // pen returns to the origin.
  void Clear() override {
    Ops.push_back(Op(Drawn::Clear, 0, 0, 0, 0, 0));
    CurrentX = CurrentY = 0;
  }
  // Setting the colour also clears, so it adds a Clear record and moves the pen to 0, 0.
  void SetBackColor(Color c) override {
    back_ = c;
    Clear();
  }
  void SetForeColor(Color c) override { fore_ = c; }
  Color ForeColor() const override { return fore_; }
  void SetPenWidth(int) override {}
  void SetDrawMode(DrawMode) override {}
  void SetFont(const FontSettings& font) override { font_ = font; }
  FontSettings Font() const override { return font_; }

  void Pixel(double x, double y, Color c) override {
    Ops.push_back(Op(Drawn::Pixel, x, y, x, y, c));
  }
  // Leaves the pen at the line's end, where a following Print starts; Box and Pixel do not move
  // it.
  void Line(double x1, double y1, double x2, double y2, Color c) override {
    Ops.push_back(Op(Drawn::Line, x1, y1, x2, y2, c));
    CurrentX = x2;
    CurrentY = y2;
  }
  void Box(double x1, double y1, double x2, double y2, Color c, bool filled) override {
    Ops.push_back(Op(filled ? Drawn::FilledBox : Drawn::Box, x1, y1, x2, y2, c));
  }
  void Circle(double, double, double, Color) override {}
  void Arc(double, double, double, double, double, Color) override {}

  // Records the position first, then advances. At font size 8, "abc" without a newline moves the
  // pen 3 * 8 * 10 = 240 right; with one, X returns to 0 and Y grows by 8 * 23 = 184.
  void Print(const std::string& text, bool newline = true) override {
    Drawn d = Op(Drawn::Text, CurrentX, CurrentY, CurrentX, CurrentY, fore_);
    d.S = text;
    d.FontSize = font_.size;
    d.Newline = newline;
    Ops.push_back(d);
    if (newline) {
      CurrentX = 0;
      CurrentY += TextHeight(text);
    } else {
      CurrentX += TextWidth(text);
    }
  }
  // Counts bytes, so a character of two bytes in UTF-8 is twice as wide.
  double TextWidth(const std::string& text) override {
    return static_cast<double>(text.size()) * font_.size * 10;
  }
  double TextHeight(const std::string&) override { return font_.size * 23; }

  // A stand-in bitmap: "BM" and the number of operations drawn so far.
  std::string EncodePicture(PictureFormat format) override;
  bool LoadBitmap(const std::string& path) override;
  // Grows only when LoadBitmap succeeds; a file that is absent or lacks the "BM" start leaves it
  // unchanged.
  int LoadedCount = 0;
  bool EncodeFails = false;  // the picture cannot be encoded

 private:
  static Drawn Op(Drawn::Kind kind, double x1, double y1, double x2, double y2, Color c) {
    Drawn d;
    d.What = kind;
    d.X1 = x1;
    d.Y1 = y1;
    d.X2 = x2;
    d.Y2 = y2;
    d.C = c;
    return d;
  }
  double width_, height_;
  Color back_ = 0, fore_ = 0;
  FontSettings font_;
};

}  // namespace qrv::test
