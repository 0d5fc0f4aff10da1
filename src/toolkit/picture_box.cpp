/*
 * Draws the core's pictures into a QImage and shows them in a widget. A drawing call turns user
 * coordinates into layout pixels, packs them into a Mark and paints it on image_; while vectors
 * are kept, the mark also joins marks_, which EncodeSvg later replays through the same Paint.
 * Text, font and picture marks hold only indexes into texts_, fonts_ and pictures_, so these lists
 * must live and be emptied together with marks_. Changes to the image end in Changed, which the
 * widget uses to repaint itself, and mouse positions go back through the canvas's scale into user
 * coordinates.
 */
#include "toolkit/picture_box.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "toolkit/accessible.h"
#include "toolkit/fonts.h"
#include "toolkit/geometry.h"
#include "toolkit/modules.h"
#include "toolkit/pictures.h"
#include "toolkit/svg_module.h"

namespace qrv::shell {

namespace {
// Pairs of CR and LF are replaced first, or each would count as two line ends. Empty lines are
// kept: an empty text gives one line, and "a\n" gives two.
QStringList Lines(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text.split(QChar('\n'));
}
}  // namespace

QImageCanvas::QImageCanvas(QSize pixels) : size_(pixels.expandedTo(QSize(1, 1))) {
  image_ = Blank();
  ResetScale();
}

// The size is rounded to device pixels: 101 layout pixels at a ratio of 1.5 become 152. Tagging
// the image with the ratio lets painters on it go on working in layout pixels.
QImage QImageCanvas::Blank() const {
  QImage image(
      QSize(int(std::lround(size_.width() * ratio_)), int(std::lround(size_.height() * ratio_))),
      QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio_);
  image.fill(ToQColor(back_));
  return image;
}

// A picture of exactly the image's size is tagged with the ratio and so goes in pixel for pixel.
// At ratio 2 on a 100 x 100 canvas, a 200 x 200 picture fills it once; untagged, it would be drawn
// twice as large.
QImage QImageCanvas::AtDeviceResolution(const QImage& picture) const {
  if (ratio_ == 1 || picture.isNull() || picture.size() != image_.size()) return picture;
  QImage device = picture;
  device.setDevicePixelRatio(ratio_);
  return device;
}

void QImageCanvas::Resize(QSize pixels) {
  pixels = pixels.expandedTo(QSize(1, 1));
  if (pixels == size_) return;
  // Set before Blank(), which takes its size from here.
  size_ = pixels;
  QImage next = Blank();
  {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
  // The twips scale follows the new size. A user scale keeps its range instead, so the same
  // coordinates spread over the new number of pixels.
  if (!userScale_) ResetScale();
  Notify();
}

// Drawing, background picture and kept marks are all dropped, since they were made for the old
// ratio; the caller has to draw again. A ratio of zero or less counts as 1.
void QImageCanvas::SetDeviceRatio(double ratio) {
  ratio = ratio > 0 ? ratio : 1;
  if (ratio == ratio_) return;
  ratio_ = ratio;
  image_ = Blank();
  background_ = QImage();
  KeepAnew();
  Notify();
}

void QImageCanvas::SetImage(const QImage& image) {
  QImage next = Blank();
  {
    QPainter p(&next);
    p.drawImage(0, 0, AtDeviceResolution(image));
  }
  image_ = next;
  KeepAnew();
  if (keepVectors_) {
    pictures_.push_back(AtDeviceResolution(image));
    // The mark's index A stays 0, which is right only because KeepAnew has just emptied pictures_.
    Mark m;
    m.Kind = MarkKind::Picture;
    marks_.push_back(m);
  }
  Notify();
}

// Takes effect through Clear, so the present drawing is lost and BeforeClear runs.
void QImageCanvas::SetBackgroundPicture(const QImage& picture) {
  background_ = AtDeviceResolution(picture);
  Clear();
}

// Width and height may be negative, which turns an axis round. On a canvas 200 pixels high, top 10
// and bottom -10 give a height of -20 and -10 pixels per unit, so y = 5 lands on pixel (5 - 10) *
// -10 = 50. A zero extent becomes 1, as the pixels per unit divide by it.
void QImageCanvas::SetScale(double left, double top, double right, double bottom) {
  userScale_ = true;
  left_ = left;
  top_ = top;
  width_ = right - left;
  height_ = bottom - top;
  if (width_ == 0) width_ = 1;
  if (height_ == 0) height_ = 1;
}

void QImageCanvas::ResetScale() {
  userScale_ = false;
  left_ = 0;
  top_ = 0;
  width_ = Twips(size_.width());
  height_ = Twips(size_.height());
}

double QImageCanvas::PixelsPerUnitX() const {
  return size_.width() / width_;
}
double QImageCanvas::PixelsPerUnitY() const {
  return size_.height() / height_;
}

// The result is not rounded and may lie outside the canvas; callers that need whole pixels take
// the floor themselves.
QPointF QImageCanvas::ToPixels(double x, double y) const {
  return QPointF((x - left_) * PixelsPerUnitX(), (y - top_) * PixelsPerUnitY());
}

double QImageCanvas::UserX(double px) const {
  return left_ + px / PixelsPerUnitX();
}
double QImageCanvas::UserY(double py) const {
  return top_ + py / PixelsPerUnitY();
}

void QImageCanvas::Notify() {
  if (Changed) Changed();
}

void QImageCanvas::PenOffset(QPainter& p) const {
  // A pen on a layout pixel covers that pixel's device pixels, not the half of its neighbours'
  // that a line through the device grid's corner would.
  if (ratio_ != 1) p.translate(0.5, 0.5);
}

void QImageCanvas::Begin(QPainter& p, QRgb c, bool xorMode, int pen) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (xorMode) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen qpen(QColor::fromRgb(c));
  qpen.setWidth(pen);
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  p.setPen(qpen);
  p.setBrush(Qt::NoBrush);
}

// Fixes the present mode, pen and colour in the mark, so later setter calls don't alter what was
// kept. The pen is scaled by the zoom and clamped to 1 to 1000, which also fits its 16 bits.
QImageCanvas::Mark QImageCanvas::Start(MarkKind kind, Color c) const {
  Mark m;
  m.Kind = kind;
  m.Xor = mode_ == DrawMode::Xor;
  m.Pen = static_cast<std::uint16_t>(std::clamp(int(std::lround(penWidth_ * Zoom())), 1, 1000));
  m.Color = c & 0xFFFFFFu;
  return m;
}

// The image is drawn without antialiasing on the pixel grid. The vector picture is drawn for a
// reader that antialiases: its pens run through the pixels' centres, with square ends, so that
// it covers the pixels the image's pen covers.
void QImageCanvas::Paint(QPainter& p, const Mark& m, bool vector) const {
  QRgb color = m.Color;
  // The vector picture is painted without exclusive-or, so the colour is worked out beforehand
  // against the cleared background: white over white gives black, as in the image.
  if (vector && m.Xor) color ^= clearedTo_ & 0xFFFFFFu;
  Begin(p, color, m.Xor && !vector, m.Pen);
  if (vector) {
    QPen pen = p.pen();
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
  }
  // Shifts the painter for marks drawn with a pen. Filled marks don't call it, because their edges
  // already lie on pixel boundaries.
  auto stroked = [&] {
    if (vector)
      p.translate(0.5, 0.5);
    else
      PenOffset(p);
  };
  switch (m.Kind) {
    case MarkKind::Dot:
      p.fillRect(QRectF(m.X1, m.Y1, m.X2, m.X2), QColor::fromRgb(color));
      break;
    case MarkKind::Line:
      stroked();
      // With the flat caps of the image's pen, a line of no length would cover nothing, so it is
      // drawn as a point.
      if (m.X1 == m.X2 && m.Y1 == m.Y2) {
        if (vector) {
          // The square is filled, not stroked, so the half-pixel shift has to go. A pen of 3 at 10
          // starts at 10 - 2 / 2 = 9 and covers pixels 9 to 11.
          p.resetTransform();
          const int side = m.Pen;
          p.fillRect(QRectF(m.X1 - (side - 1) / 2, m.Y1 - (side - 1) / 2, side, side),
                     QColor::fromRgb(color));
        } else {
          p.drawPoint(QPoint(int(m.X1), int(m.Y1)));
        }
      } else {
        if (vector)
          p.drawLine(QPointF(m.X1, m.Y1), QPointF(m.X2, m.Y2));
        else
          p.drawLine(QPoint(int(m.X1), int(m.Y1)), QPoint(int(m.X2), int(m.Y2)));
      }
      break;
    case MarkKind::Rect:
      stroked();
      if (vector)
        p.drawRect(QRectF(m.X1, m.Y1, m.X2, m.Y2));
      else
        p.drawRect(QRect(int(m.X1), int(m.Y1), int(m.X2), int(m.Y2)));
      break;
    case MarkKind::FillRect:
      p.fillRect(QRect(int(m.X1), int(m.Y1), int(m.X2), int(m.Y2)), QColor::fromRgb(color));
      break;
    case MarkKind::Ellipse:
      stroked();
      p.drawEllipse(QPointF(m.X1, m.Y1), m.X2, m.X2);
      break;
    case MarkKind::Arc:
      stroked();
      p.drawArc(QRectF(m.X1, m.Y1, m.X2, m.Y2), m.A, m.B);
      break;
    case MarkKind::Text:
      p.setFont(fonts_[std::size_t(m.B)]);
      p.drawText(QPointF(m.X1, m.Y1), texts_[std::size_t(m.A)]);
      break;
    case MarkKind::Picture:
      p.drawImage(0, 0, pictures_[std::size_t(m.A)]);
      break;
  }
}

// Paints first and keeps the mark after, so any text or font it points to must already be in the
// lists. Notifying is left to the caller, which first moves CurrentX and CurrentY.
void QImageCanvas::Draw(const Mark& m) {
  {
    QPainter p(&image_);
    Paint(p, m, false);
  }
  Keep(m);
}

bool QImageCanvas::SameMark(const Mark& a, const Mark& b) const {
  if (a.Kind != b.Kind || a.Xor != b.Xor || a.Pen != b.Pen || a.Color != b.Color || a.X1 != b.X1 ||
      a.Y1 != b.Y1 || a.X2 != b.X2 || a.Y2 != b.Y2)
    return false;
  // Each printed line gets its own entry in texts_, so equal texts have different indexes and the
  // contents must be compared.
  if (a.Kind == MarkKind::Text)
    return texts_[std::size_t(a.A)] == texts_[std::size_t(b.A)] &&
           fonts_[std::size_t(a.B)] == fonts_[std::size_t(b.B)];
  return a.A == b.A && a.B == b.B;
}

void QImageCanvas::Keep(const Mark& m) {
  if (!keepVectors_) return;
  // Exclusive-or drawing drawn again over itself, with only such drawing since, is gone.
  if (m.Xor) {
    // The search stops at the first mark that isn't exclusive-or, as undoing across it could
    // change the result. With A and B kept, drawing A again leaves only B. The erased mark's text
    // stays in texts_, so the other marks' indexes still hold.
    for (std::size_t k = marks_.size(); k-- > 0 && marks_[k].Xor;) {
      if (SameMark(marks_[k], m)) {
        marks_.erase(marks_.begin() + std::ptrdiff_t(k));
        return;
      }
    }
  }
  marks_.push_back(m);
}

// The four lists are emptied together because the marks index into the other three.
void QImageCanvas::KeepAnew() {
  marks_.clear();
  texts_.clear();
  fonts_.clear();
  pictures_.clear();
}

// Either way the list starts empty while the image stays as it is, so drawing done before the
// switch is not in the vector picture.
void QImageCanvas::SetKeepVectors(bool keep) {
  keepVectors_ = keep;
  KeepAnew();
}

void QImageCanvas::Clear() {
  if (BeforeClear) {
    // The hook runs before back_ is read below, so a colour it sets is used by this very Clear. It
    // is put back afterwards, replacing any hook set meanwhile.
    auto hook = std::move(BeforeClear);  // SetBackColor clears too; no recursion
    BeforeClear = nullptr;
    hook();
    BeforeClear = std::move(hook);
  }
  image_.fill(ToQColor(back_));
  clearedTo_ = back_;
  KeepAnew();
  if (!background_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, background_);
    if (keepVectors_) {
      pictures_.push_back(background_);
      Mark m;
      m.Kind = MarkKind::Picture;
      marks_.push_back(m);
    }
  }
  // The cursor returns to the top-left corner of the present scale, which need not be 0, 0.
  CurrentX = left_;
  CurrentY = top_;
  Notify();
}

void QImageCanvas::SetBackColor(Color c) {
  // As in the classic picture box, a new back colour clears the drawing.
  back_ = c;
  Clear();
}

// The dot is a square of the pen's width centred on the pixel: a width of 3 reaches one pixel to
// either side.
void QImageCanvas::Pixel(double x, double y, Color c) {
  const QPointF at = ToPixels(x, y);
  const int side = std::max(1, int(std::lround(penWidth_ * Zoom())));
  const int px = int(std::floor(at.x())) - (side - 1) / 2;
  const int py = int(std::floor(at.y())) - (side - 1) / 2;
  // Grids set tens of thousands of dots: write them straight into the image rather than
  // opening a painter for each.
  const QRgb rgb = c & 0xFFFFFFu;
  const auto device = [this](int logical) { return int(std::lround(logical * ratio_)); };
  // Both edges are rounded from layout pixels, so neighbouring dots share an edge without gap or
  // overlap even at a ratio of 1.5. Clipping to the image is essential, as the rows are written
  // directly.
  const int x0 = std::max(device(px), 0), x1 = std::min(device(px + side), image_.width());
  const int y0 = std::max(device(py), 0), y1 = std::min(device(py + side), image_.height());
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = x0; x < x1; ++x)
      row[x] = 0xFF000000u | (mode_ == DrawMode::Xor ? (row[x] ^ rgb) : rgb);
  }
  // A dot wholly off the canvas leaves the loops empty and is not kept either.
  if (keepVectors_ && x0 < x1 && y0 < y1) {
    Mark m = Start(MarkKind::Dot, c);
    m.X1 = double(px);
    m.Y1 = double(py);
    m.X2 = double(side);
    Keep(m);
  }
  CurrentX = x;
  CurrentY = y;
  Notify();
}

void QImageCanvas::Line(double x1, double y1, double x2, double y2, Color c) {
  const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
  Mark m = Start(MarkKind::Line, c);
  // The floor, unlike a plain cast, keeps pixels left of or above the canvas apart from the first
  // one: -0.5 becomes -1, not 0.
  m.X1 = double(std::floor(a.x()));
  m.Y1 = double(std::floor(a.y()));
  m.X2 = double(std::floor(b.x()));
  m.Y2 = double(std::floor(b.y()));
  Draw(m);
  CurrentX = x2;
  CurrentY = y2;
  Notify();
}

void QImageCanvas::Box(double x1, double y1, double x2, double y2, Color c, bool filled) {
  const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
  const QRect r = QRect(QPoint(int(std::floor(a.x())), int(std::floor(a.y()))),
                        QPoint(int(std::floor(b.x())), int(std::floor(b.y()))))
                      .normalized();
  // drawRect with a one-pixel pen covers one pixel more than the width and height given. A box
  // over pixels 10 to 19 is 10 wide when filled, and its outline is passed as 9 wide to cover the
  // same pixels.
  const QRect outline = r.adjusted(0, 0, -1, -1).normalized();
  const QRect& box = filled ? r : outline;
  Mark m = Start(filled ? MarkKind::FillRect : MarkKind::Rect, c);
  m.X1 = double(box.x());
  m.Y1 = double(box.y());
  m.X2 = double(box.width());
  m.Y2 = double(box.height());
  Draw(m);
  CurrentX = x2;
  CurrentY = y2;
  Notify();
}

void QImageCanvas::Circle(double cx, double cy, double radius, Color c) {
  const QPointF at = ToPixels(cx, cy);
  Mark m = Start(MarkKind::Ellipse, c);
  m.X1 = double(at.x());
  m.Y1 = double(at.y());
  // The radius is measured on the horizontal scale alone, so the circle stays round when the axes
  // differ; abs allows for a scale running leftwards.
  m.X2 = double(std::abs(radius * PixelsPerUnitX()));
  Draw(m);
  CurrentX = cx;
  CurrentY = cy;
  Notify();
}

void QImageCanvas::Arc(double cx, double cy, double radius, double startRad, double endRad,
                       Color c) {
  const QPointF at = ToPixels(cx, cy);
  const double r = std::abs(radius * PixelsPerUnitX());
  constexpr double kTurn = 2 * std::numbers::pi;
  // The span is brought into 0 to a full turn, so the arc runs counter-clockwise from start to
  // end. From 270 to 90 degrees the difference is -180, which becomes 180; in Qt's sixteenths that
  // is a start of 4320 and a span of 2880.
  double span = endRad - startRad;
  while (span < 0) span += kTurn;
  while (span > kTurn) span -= kTurn;
  // Qt's angles already turn counter-clockwise on the screen.
  Mark m = Start(MarkKind::Arc, c);
  m.X1 = double(at.x() - r);
  m.Y1 = double(at.y() - r);
  m.X2 = m.Y2 = double(2 * r);
  m.A = int(std::lround(startRad * 180 / std::numbers::pi * 16));
  m.B = int(std::lround(span * 180 / std::numbers::pi * 16));
  Draw(m);
  CurrentX = cx;
  CurrentY = cy;
  Notify();
}

void QImageCanvas::Print(const std::string& utf8, bool newline) {
  QFont font = MakeFont(font_);
  // Exclusive-or text is drawn without antialiasing, so that printing it again restores the same
  // pixels.
  if (mode_ == DrawMode::Xor) font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetricsF fm(font);
  const QStringList lines = Lines(utf8);
  // On a scale whose y grows upwards, the next line has a smaller y: 20 pixels of line height at
  // -10 pixels per unit lower CurrentY by 2.
  const double downSign = height_ < 0 ? -1 : 1;  // "lower" is down on the screen
  // The font and the texts are kept beside the marks; the painter's text is the kept one.
  if (fonts_.empty() || !(fonts_.back() == font)) fonts_.push_back(font);
  const int fontIndex = int(fonts_.size()) - 1;
  for (int i = 0; i < lines.size(); ++i) {
    const QPointF at = ToPixels(CurrentX, CurrentY);
    texts_.push_back(lines[i]);
    Mark m = Start(MarkKind::Text, fore_);
    m.X1 = double(at.x());
    // The cursor marks the top of the line while the painter wants the baseline, hence the ascent.
    m.Y1 = double(at.y() + fm.ascent());
    m.A = int(texts_.size()) - 1;
    m.B = fontIndex;
    Draw(m);
    // Without kept vectors the text is needed only while Draw runs; dropping it here, and the font
    // after the loop, keeps the lists from growing with every Print.
    if (!keepVectors_) texts_.pop_back();
    if (i + 1 < lines.size()) {
      CurrentX = left_;
      CurrentY += downSign * fm.height() / std::abs(PixelsPerUnitY());
    } else if (newline) {
      CurrentX = left_;
      CurrentY += downSign * fm.height() / std::abs(PixelsPerUnitY());
    } else {
      // The last line without a newline leaves the cursor at its end, so that the next Print goes
      // on there. The signed scale keeps this rightwards on the screen.
      CurrentX += fm.horizontalAdvance(lines[i]) / PixelsPerUnitX();
    }
  }
  if (!keepVectors_) fonts_.clear();
  Notify();
}

// The widest line counts, and the result is positive even on a scale that runs backwards.
double QImageCanvas::TextWidth(const std::string& utf8) {
  const QFontMetricsF fm(MakeFont(font_));
  double widest = 0;
  for (const QString& line : Lines(utf8)) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest / std::abs(PixelsPerUnitX());
}

// A trailing line end adds a line, just as it does in Print.
double QImageCanvas::TextHeight(const std::string& utf8) {
  const QFontMetricsF fm(MakeFont(font_));
  return fm.height() * double(Lines(utf8).size()) / std::abs(PixelsPerUnitY());
}

// The writer is looked up once and then kept for the program's life. A failed load leaves the
// pointer null, so the next call tries again, and this one returns an empty string.
std::string QImageCanvas::EncodeSvg() const {
  static WriteSvgFunction write = nullptr;
  if (!write) {
    void* found = nullptr;
    if (!LoadModule(kSvgModuleFile, {kWriteSvgName}, &found)) return {};
    write = reinterpret_cast<WriteSvgFunction>(found);
  }
  QByteArray bytes;
  auto draw = [this](QPainter& p) {
    if (!keepVectors_) {
      p.drawImage(QRectF(QPointF(0, 0), QSizeF(size_)), image_);
      return;
    }
    p.fillRect(QRect(QPoint(0, 0), size_), ToQColor(clearedTo_));
    // A run of dots of one colour (a grid) goes in as one path, not as a shape each.
    // (Winding, so that a dot set twice stays a dot.)
    QPainterPath dots;
    dots.setFillRule(Qt::WindingFill);
    const Mark* run = nullptr;
    // Fills the dots gathered so far. It has to run before any other kind of mark, so that marks
    // keep their order and later ones cover earlier ones, and once more after the loop for a run
    // that ends the list.
    auto endRun = [&] {
      if (!run) return;
      QRgb color = run->Color;
      if (run->Xor) color ^= clearedTo_ & 0xFFFFFFu;
      p.fillPath(dots, QColor::fromRgb(color));
      dots = QPainterPath();
      dots.setFillRule(Qt::WindingFill);
      run = nullptr;
    };
    for (const Mark& m : marks_) {
      if (m.Kind == MarkKind::Dot) {
        if (run && (run->Color != m.Color || run->Xor != m.Xor)) endRun();
        dots.addRect(QRectF(m.X1, m.Y1, m.X2, m.X2));
        run = &m;
        continue;
      }
      endRun();
      // Paint moves the origin and changes pen and font; restoring the painter keeps that from the
      // next mark.
      p.save();
      Paint(p, m, true);
      p.restore();
    }
    endRun();
  };
  if (!write(size_, draw, bytes)) return {};
  // The generator gives the size in millimetres, which readers turn into pixels at different
  // resolutions (Qt's at 90 dpi, browsers' at 96); in pixels every reader shows it as large as
  // the bitmap.
  std::string out = bytes.toStdString();
  const std::size_t open = out.find("<svg ");
  const std::size_t box = out.find(" viewBox=", open);
  if (open != std::string::npos && box != std::string::npos)
    out.replace(open + 5, box - open - 5,
                "width=\"" + std::to_string(size_.width()) + "\" height=\"" +
                    std::to_string(size_.height()) + "\"\n");
  return out;
}

// PNG and bitmap come from the image at device resolution, so at ratio 2 they have twice the
// layout's width and height. An empty string means failure.
std::string QImageCanvas::EncodePicture(PictureFormat format) {
  if (format == PictureFormat::Png) return EncodePng(image_);
  if (format == PictureFormat::Svg) return EncodeSvg();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A bitmap holds no alpha channel: the picture goes in as 24-bit colour.
  if (!image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return {};
  return bytes.toStdString();
}

// Qt takes the limit in megabytes, hence the shift by 20, and applies it to every image reader in
// the program. The picture becomes the background, so later Clears bring it back; a failed load
// leaves the canvas as it was.
bool QImageCanvas::LoadBitmap(const std::string& path) {
  // Qt's own limit (128 MB) refuses a bitmap of 7000 x 7000; ours is the canvas's.
  QImageReader::setAllocationLimit(static_cast<int>(kLargestPictureBytes >> 20));
  QImage picture;
  if (!picture.load(QString::fromStdString(path))) return false;
  SetBackgroundPicture(picture.convertToFormat(QImage::Format_RGB32));
  return true;
}

// The bits add up: left and right held together during a move give 3.
int ButtonCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  InstallAccessibleControls();  // before anything asks a reader what the box is
  // Qt no longer erases the background for this widget, so the canvas has to cover it fully;
  // resizeEvent keeps the two the same size.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.SetDeviceRatio(devicePixelRatioF());
  canvas_.Changed = [this] { update(); };
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, canvas_.Image());
  // A box the keyboard can reach (an answer field) shows where the focus is.
  if (hasFocus() && focusPolicy() != Qt::NoFocus) {
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    // Drawn over the widget and not into the canvas, so the focus frame never gets into a saved
    // picture.
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

void PictureBox::resizeEvent(QResizeEvent*) {
  canvas_.Resize(size());
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
  // Assigned for every button, so pressing another one while the left is held cancels the click.
  pressed_ = e->button() == Qt::LeftButton;
  const QPointF at = e->position();
  emit mousePressed(ButtonCode(e->button()), ShiftCode(e->modifiers()), canvas_.UserX(at.x()),
                    canvas_.UserY(at.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = e->position();
  emit mouseMoved(ButtonCode(e->buttons()), ShiftCode(e->modifiers()), canvas_.UserX(at.x()),
                  canvas_.UserY(at.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF at = e->position();
  emit mouseReleased(ButtonCode(e->button()), ShiftCode(e->modifiers()), canvas_.UserX(at.x()),
                     canvas_.UserY(at.y()));
  if (e->button() == Qt::LeftButton && pressed_ && rect().contains(at.toPoint())) emit clicked();
  pressed_ = false;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt sends this event in place of the second press, so passing it on keeps presses and releases
  // paired. A left double click thus gives clicked() twice, with doubleClicked() before the
  // second.
  mousePressEvent(e);
  emit doubleClicked();
}

// The paths should run from small to large: for a 48-pixel box and files of 32, 64 and 128 pixels,
// the 64 is taken. A file that is large enough but fails to decode doesn't end the search.
QImage LoadSharpPicture(const std::vector<std::string>& paths, QSize devicePixels) {
  QString largest;
  qint64 largestArea = -1;
  for (const std::string& path : paths) {
    const QString name = QString::fromStdString(path);
    const QSize size = QImageReader(name).size();
    if (!size.isValid()) continue;
    if (size.width() >= devicePixels.width() && size.height() >= devicePixels.height()) {
      QImage picture(name);
      if (!picture.isNull()) return picture;
    }
    // The area is computed in 64 bits, as 50000 x 50000 would overflow an int. On equal areas the
    // earlier path stays.
    if (qint64(size.width()) * size.height() > largestArea) {
      largestArea = qint64(size.width()) * size.height();
      largest = name;
    }
  }
  return largest.isEmpty() ? QImage() : QImage(largest);
}

}  // namespace qrv::shell
