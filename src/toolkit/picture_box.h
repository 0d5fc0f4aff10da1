// The picture box: a widget that keeps its drawing in a QImage, and the Canvas the core draws
// through.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/canvas.h"

namespace qrv::shell {

// The core's Canvas on a QImage. Without a user scale the coordinates are twips at the current
// zoom. Drawing is not antialiased, so that exclusive-or drawing twice restores every pixel.
// Sizes and the "pixels" of ToPixels are the layout's (logical) pixels; the image itself holds
// DeviceRatio() device pixels for each of them, so that a picture box on a screen Qt scales
// (QT_SCALE_FACTOR) is drawn at the screen's own resolution instead of being enlarged.
class QImageCanvas : public Canvas {
 public:
  explicit QImageCanvas(QSize pixels = QSize(1, 1));

  // Keeps the drawing at its top-left corner; new area is the back colour.
  void Resize(QSize pixels);
  QSize Size() const { return size_; }
  // Device pixels per logical pixel (1 unless set); a change starts a blank image.
  void SetDeviceRatio(double ratio);
  double DeviceRatio() const { return ratio_; }
  // Called at the start of every Clear, before the back colour is used (a window can bring the
  // back colour up to date there).
  std::function<void()> BeforeClear;
  // The drawing at device resolution (its devicePixelRatio is DeviceRatio()).
  const QImage& Image() const { return image_; }
  // SetImage and SetBackgroundPicture take a picture as large as Image() at device resolution,
  // any other at logical size.
  void SetImage(const QImage& image);
  // A picture that Clear restores (the classic Picture property); a null image removes it.
  void SetBackgroundPicture(const QImage& picture);
  const QImage& BackgroundPicture() const { return background_; }
  Color BackColor() const { return back_; }

  // User coordinates <-> pixels of the image.
  QPointF ToPixels(double x, double y) const;
  double UserX(double px) const;
  double UserY(double py) const;

  // Called after every change of the image (the widget repaints).
  std::function<void()> Changed;

  void SetScale(double left, double top, double right, double bottom) override;
  void ResetScale() override;
  double ScaleLeft() const override { return left_; }
  double ScaleTop() const override { return top_; }
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }

  void Clear() override;
  void SetBackColor(Color c) override;
  void SetForeColor(Color c) override { fore_ = c; }
  Color ForeColor() const override { return fore_; }
  void SetPenWidth(int pixels) override { penWidth_ = pixels < 1 ? 1 : pixels; }
  int PenWidth() const { return penWidth_; }
  void SetDrawMode(DrawMode mode) override { mode_ = mode; }
  DrawMode Mode() const { return mode_; }
  void SetFont(const FontSettings& font) override { font_ = font; }
  FontSettings Font() const override { return font_; }

  void Pixel(double x, double y, Color c) override;
  void Line(double x1, double y1, double x2, double y2, Color c) override;
  void Box(double x1, double y1, double x2, double y2, Color c, bool filled) override;
  void Circle(double cx, double cy, double radius, Color c) override;
  void Arc(double cx, double cy, double radius, double startRad, double endRad, Color c) override;

  void Print(const std::string& utf8, bool newline = true) override;
  double TextWidth(const std::string& utf8) override;
  double TextHeight(const std::string& utf8) override;

  std::string EncodePicture(PictureFormat format) override;
  bool LoadBitmap(const std::string& path) override;

  // Keeps the drawing since the last Clear also as the list of what was drawn, so that it can
  // be written as a vector picture; off by default, as most pictures are never saved so.
  void SetKeepVectors(bool keep);
  // The picture as an SVG document (Qt's SVG generator) as large as the canvas in layout pixels:
  // the drawing as it was kept, the texts as text, or the image itself where none was kept.
  // Exclusive-or drawing is drawn in the colour it gives over the back colour, and one drawn
  // twice over is taken away, as from the image.
  std::string EncodeSvg() const;

 private:
  // One thing drawn, in layout pixels, as the image and the vector picture both paint it.
  enum class MarkKind : std::uint8_t { Dot, Line, Rect, FillRect, Ellipse, Arc, Text, Picture };
  struct Mark {
    MarkKind Kind = MarkKind::Dot;
    bool Xor = false;
    std::uint16_t Pen = 1;  // pixels
    QRgb Color = 0;
    // Dot: left, top, side; Line: both ends; Rect, FillRect: left, top, width, height; Ellipse:
    // centre and radius; Arc: its box; Text: the baseline's start.
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // Arc: start and span in sixteenths of a degree; Text: the text and its font; Picture: the
    // picture.
    int A = 0, B = 0;
  };
  void Paint(class QPainter& p, const Mark& mark, bool vector) const;
  void Draw(const Mark& mark);
  void Keep(const Mark& mark);
  void KeepAnew();
  bool SameMark(const Mark& a, const Mark& b) const;
  Mark Start(MarkKind kind, Color c) const;
  void Begin(class QPainter& p, QRgb c, bool xorMode, int pen) const;
  void PenOffset(class QPainter& p) const;
  QImage Blank() const;
  QImage AtDeviceResolution(const QImage& picture) const;
  void Notify();
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;

  QImage image_;
  QImage background_;
  QSize size_;
  double ratio_ = 1;
  bool userScale_ = false;
  double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
  Color back_ = Rgb(255, 255, 255);
  Color fore_ = Rgb(0, 0, 0);
  int penWidth_ = 1;
  DrawMode mode_ = DrawMode::Copy;
  FontSettings font_;
  bool keepVectors_ = false;
  Color clearedTo_ = Rgb(255, 255, 255);
  std::vector<Mark> marks_;
  std::vector<QString> texts_;
  std::vector<QFont> fonts_;
  std::vector<QImage> pictures_;
};

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  QImageCanvas& Canvas() { return canvas_; }

 signals:
  void clicked();
  void doubleClicked();
  // Mouse events in user coordinates; button is 1 left, 2 right, 4 middle; shift as the
  // classic bit set (1 Shift, 2 Ctrl, 4 Alt).
  void mousePressed(int button, int shift, double x, double y);
  void mouseMoved(int button, int shift, double x, double y);
  void mouseReleased(int button, int shift, double x, double y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  QImageCanvas canvas_;
  bool pressed_ = false;
};

// Of the same picture drawn at several resolutions, the first of `paths` that is at least
// `devicePixels` large, so that scaling it to its box only ever shrinks it; when none is, the
// largest. Files that do not load are passed over; a null image when none loads.
QImage LoadSharpPicture(const std::vector<std::string>& paths, QSize devicePixels);

// The classic mouse button and shift codes of a Qt mouse event.
int ButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace qrv::shell
