// The drawing surface the core draws on: a picture box that keeps its drawing.
// The shell implements it on a QImage; tests implement it as a recorder of primitives.
#pragma once

#include <cstdint>
#include <string>

namespace qrv {

// A colour as 0xRRGGBB.
using Color = std::uint32_t;
constexpr Color Rgb(int r, int g, int b) {
  return (Color(r & 255) << 16) | (Color(g & 255) << 8) | Color(b & 255);
}

struct FontSettings {
  std::string face = "Arial";  // design face name; the shell maps it to an installed face
  double size = 8.25;          // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSettings&) const = default;
};

enum class DrawMode { Copy, Xor };

// The file formats a kept picture can be encoded in.
enum class PictureFormat { Bmp, Png, Svg };

// The types the chart's and the plotter's Save offer: the bitmap first, as always.
inline constexpr const char* kPictureSaveFilter =
    "Bitmap Files (*.bmp)|*.bmp|SVG Pictures (*.svg)|*.svg|PNG Pictures (*.png)|*.png|"
    "All Files (*.*)|*.*";

// Coordinates are user coordinates. Without SetScale the scale is twips with the origin at the
// top left (15 twips a pixel at zoom 1). SetScale names the user coordinates of the top-left and
// bottom-right corners, so a bottom below the top turns the y axis upwards.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetScale(double left, double top, double right, double bottom) = 0;
  virtual void ResetScale() = 0;
  virtual double ScaleLeft() const = 0;
  virtual double ScaleTop() const = 0;
  virtual double ScaleWidth() const = 0;   // signed, as in the scale set
  virtual double ScaleHeight() const = 0;  // signed, as in the scale set

  // Fills the area with the back colour (or the background picture, where one is kept) and sets
  // the current position to the top-left corner.
  virtual void Clear() = 0;
  virtual void SetBackColor(Color c) = 0;
  virtual void SetForeColor(Color c) = 0;
  virtual Color ForeColor() const = 0;
  virtual void SetPenWidth(int pixels) = 0;
  virtual void SetDrawMode(DrawMode mode) = 0;
  virtual void SetFont(const FontSettings& font) = 0;
  virtual FontSettings Font() const = 0;

  virtual void Pixel(double x, double y, Color c) = 0;
  // Ends with the current position at (x2, y2).
  virtual void Line(double x1, double y1, double x2, double y2, Color c) = 0;
  virtual void Box(double x1, double y1, double x2, double y2, Color c, bool filled) = 0;
  // Radius in units of the x axis.
  virtual void Circle(double cx, double cy, double radius, Color c) = 0;
  // Counter-clockwise from startRad to endRad; 0 points along +x, angles turn towards the top of
  // the screen whatever the sign of the y scale.
  virtual void Arc(double cx, double cy, double radius, double startRad, double endRad,
                   Color c) = 0;

  // Draws text in the fore colour with its top-left corner at the current position. With
  // newline the position then moves to the left edge, one text height lower; without, it moves
  // right by the text's width.
  virtual void Print(const std::string& utf8, bool newline = true) = 0;
  virtual double TextWidth(const std::string& utf8) = 0;
  virtual double TextHeight(const std::string& utf8) = 0;

  // The kept picture as the bytes of a file in the given format; "" when it cannot be encoded.
  virtual std::string EncodePicture(PictureFormat format) {
    (void)format;
    return {};
  }
  // The largest picture a canvas takes from a file, in bytes at four bytes a pixel: far more
  // than a screen shows, far less than would starve the program.
  static constexpr long long kLargestPictureBytes = 1024LL << 20;
  // Takes a Windows bitmap file as the kept picture; false when it cannot be read.
  virtual bool LoadBitmap(const std::string& path) {
    (void)path;
    return false;
  }

  double CurrentX = 0;
  double CurrentY = 0;
};

}  // namespace qrv
