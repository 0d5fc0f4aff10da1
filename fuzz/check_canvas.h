// A canvas that draws nothing and stops the run when anything reaches it that no screen could
// draw: a coordinate or size that is not a finite number, or a scale of zero extent.
#pragma once

#include <cmath>

#include "base/canvas.h"
#include "fuzz_support.h"

namespace qrv::fuzz {

class CheckCanvas : public Canvas {
 public:
  void SetScale(double left, double top, double right, double bottom) override {
    // This must come first: NaN compares unequal to everything, so the extent check below would
    // let it through.
    Finite(left, top, right, bottom);
    QRV_FUZZ_CHECK(left != right && top != bottom);
    left_ = left;
    top_ = top;
    // May be negative, since a scale may run right to left or bottom to top; only zero extent is
    // refused.
    width_ = right - left;
    height_ = bottom - top;
  }
  // Returns to the same extent as the initial member values, so the two must be changed together.
  void ResetScale() override {
    left_ = top_ = 0;
    width_ = 5808;
    height_ = 504;
  }
  double ScaleLeft() const override { return left_; }
  double ScaleTop() const override { return top_; }
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  // The origin is the top left corner of the current scale, not (0, 0).
  void Clear() override { CurrentX = left_, CurrentY = top_; }
  void SetBackColor(Color) override {}
  void SetForeColor(Color c) override { fore_ = c; }
  Color ForeColor() const override { return fore_; }
  void SetPenWidth(int pixels) override { QRV_FUZZ_CHECK(pixels >= 0 && pixels < 1000); }
  void SetDrawMode(DrawMode) override {}
  void SetFont(const FontSettings& font) override {
    Finite(font.size);
    font_ = font;
  }
  FontSettings Font() const override { return font_; }
  void Pixel(double x, double y, Color) override { Finite(x, y); }
  void Line(double x1, double y1, double x2, double y2, Color) override {
    Finite(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
  }
  void Box(double x1, double y1, double x2, double y2, Color, bool) override {
    Finite(x1, y1, x2, y2);
  }
  void Circle(double cx, double cy, double radius, Color) override { Finite(cx, cy, radius); }
  void Arc(double cx, double cy, double radius, double a, double b, Color) override {
    Finite(cx, cy, radius, a, b);
  }
  void Print(const std::string& text, bool newline) override {
    // Callers can set the current position directly, without passing any check, so a bad one is
    // caught here, before the text moves it on.
    Finite(CurrentX, CurrentY);
    if (newline) {
      CurrentX = left_;
      CurrentY += TextHeight(text);
    } else {
      CurrentX += TextWidth(text);
    }
  }
  double TextWidth(const std::string& text) override { return 100.0 * text.size(); }
  double TextHeight(const std::string&) override { return 200; }

 private:
  // Stops the run if even one value is infinite or NaN. The message gives this line whichever
  // drawing call failed, so the call stack is needed to tell which.
  template <typename... T>
  static void Finite(T... values) {
    QRV_FUZZ_CHECK((std::isfinite(values) && ...));
  }
  double left_ = 0, top_ = 0, width_ = 5808, height_ = 504;
  Color fore_ = 0;
  FontSettings font_;
};

}  // namespace qrv::fuzz
