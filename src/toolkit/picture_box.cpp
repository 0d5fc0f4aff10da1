#include "toolkit/picture_box.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "toolkit/accessible.h"
#include "toolkit/fonts.h"
#include "toolkit/geometry.h"
#include "toolkit/pictures.h"

namespace qrv::shell {

namespace {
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

QImage QImageCanvas::Blank() const {
  QImage image(
      QSize(int(std::lround(size_.width() * ratio_)), int(std::lround(size_.height() * ratio_))),
      QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio_);
  image.fill(ToQColor(back_));
  return image;
}

QImage QImageCanvas::AtDeviceResolution(const QImage& picture) const {
  if (ratio_ == 1 || picture.isNull() || picture.size() != image_.size()) return picture;
  QImage device = picture;
  device.setDevicePixelRatio(ratio_);
  return device;
}

void QImageCanvas::Resize(QSize pixels) {
  pixels = pixels.expandedTo(QSize(1, 1));
  if (pixels == size_) return;
  size_ = pixels;
  QImage next = Blank();
  {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
  if (!userScale_) ResetScale();
  Notify();
}

void QImageCanvas::SetDeviceRatio(double ratio) {
  ratio = ratio > 0 ? ratio : 1;
  if (ratio == ratio_) return;
  ratio_ = ratio;
  image_ = Blank();
  background_ = QImage();
  Notify();
}

void QImageCanvas::SetImage(const QImage& image) {
  QImage next = Blank();
  {
    QPainter p(&next);
    p.drawImage(0, 0, AtDeviceResolution(image));
  }
  image_ = next;
  Notify();
}

void QImageCanvas::SetBackgroundPicture(const QImage& picture) {
  background_ = AtDeviceResolution(picture);
  Clear();
}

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

void QImageCanvas::Begin(QPainter& p, Color c) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (mode_ == DrawMode::Xor) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(ToQColor(c));
  pen.setWidth(std::max(1, int(std::lround(penWidth_ * Zoom()))));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

void QImageCanvas::Clear() {
  if (BeforeClear) {
    auto hook = std::move(BeforeClear);  // SetBackColor clears too; no recursion
    BeforeClear = nullptr;
    hook();
    BeforeClear = std::move(hook);
  }
  image_.fill(ToQColor(back_));
  if (!background_.isNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, background_);
  }
  CurrentX = left_;
  CurrentY = top_;
  Notify();
}

void QImageCanvas::SetBackColor(Color c) {
  // As in the classic picture box, a new back colour clears the drawing.
  back_ = c;
  Clear();
}

void QImageCanvas::Pixel(double x, double y, Color c) {
  const QPointF at = ToPixels(x, y);
  const int side = std::max(1, int(std::lround(penWidth_ * Zoom())));
  const int px = int(std::floor(at.x())) - (side - 1) / 2;
  const int py = int(std::floor(at.y())) - (side - 1) / 2;
  // Grids set tens of thousands of dots: write them straight into the image rather than
  // opening a painter for each.
  const QRgb rgb = c & 0xFFFFFFu;
  const auto device = [this](int logical) { return int(std::lround(logical * ratio_)); };
  const int x0 = std::max(device(px), 0), x1 = std::min(device(px + side), image_.width());
  const int y0 = std::max(device(py), 0), y1 = std::min(device(py + side), image_.height());
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = x0; x < x1; ++x)
      row[x] = 0xFF000000u | (mode_ == DrawMode::Xor ? (row[x] ^ rgb) : rgb);
  }
  CurrentX = x;
  CurrentY = y;
  Notify();
}

void QImageCanvas::Line(double x1, double y1, double x2, double y2, Color c) {
  {
    QPainter p(&image_);
    Begin(p, c);
    PenOffset(p);
    const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
    const QPoint ia(int(std::floor(a.x())), int(std::floor(a.y())));
    const QPoint ib(int(std::floor(b.x())), int(std::floor(b.y())));
    if (ia == ib)
      p.drawPoint(ia);
    else
      p.drawLine(ia, ib);
  }
  CurrentX = x2;
  CurrentY = y2;
  Notify();
}

void QImageCanvas::Box(double x1, double y1, double x2, double y2, Color c, bool filled) {
  {
    QPainter p(&image_);
    Begin(p, c);
    const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
    const QRect r = QRect(QPoint(int(std::floor(a.x())), int(std::floor(a.y()))),
                          QPoint(int(std::floor(b.x())), int(std::floor(b.y()))))
                        .normalized();
    if (filled) {
      p.fillRect(r, ToQColor(c));
    } else {
      PenOffset(p);
      p.drawRect(r.adjusted(0, 0, -1, -1).normalized());
    }
  }
  CurrentX = x2;
  CurrentY = y2;
  Notify();
}

void QImageCanvas::Circle(double cx, double cy, double radius, Color c) {
  {
    QPainter p(&image_);
    Begin(p, c);
    PenOffset(p);
    const QPointF at = ToPixels(cx, cy);
    const double r = std::abs(radius * PixelsPerUnitX());
    p.drawEllipse(at, r, r);
  }
  CurrentX = cx;
  CurrentY = cy;
  Notify();
}

void QImageCanvas::Arc(double cx, double cy, double radius, double startRad, double endRad,
                       Color c) {
  {
    QPainter p(&image_);
    Begin(p, c);
    PenOffset(p);
    const QPointF at = ToPixels(cx, cy);
    const double r = std::abs(radius * PixelsPerUnitX());
    constexpr double kTurn = 2 * std::numbers::pi;
    double span = endRad - startRad;
    while (span < 0) span += kTurn;
    while (span > kTurn) span -= kTurn;
    // Qt's angles already turn counter-clockwise on the screen.
    p.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r),
              int(std::lround(startRad * 180 / std::numbers::pi * 16)),
              int(std::lround(span * 180 / std::numbers::pi * 16)));
  }
  CurrentX = cx;
  CurrentY = cy;
  Notify();
}

void QImageCanvas::Print(const std::string& utf8, bool newline) {
  QFont font = MakeFont(font_);
  if (mode_ == DrawMode::Xor) font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetricsF fm(font);
  const QStringList lines = Lines(utf8);
  const double downSign = height_ < 0 ? -1 : 1;  // "lower" is down on the screen
  {
    QPainter p(&image_);
    Begin(p, fore_);
    p.setFont(font);
    for (int i = 0; i < lines.size(); ++i) {
      const QPointF at = ToPixels(CurrentX, CurrentY);
      p.drawText(QPointF(at.x(), at.y() + fm.ascent()), lines[i]);
      if (i + 1 < lines.size()) {
        CurrentX = left_;
        CurrentY += downSign * fm.height() / std::abs(PixelsPerUnitY());
      } else if (newline) {
        CurrentX = left_;
        CurrentY += downSign * fm.height() / std::abs(PixelsPerUnitY());
      } else {
        CurrentX += fm.horizontalAdvance(lines[i]) / PixelsPerUnitX();
      }
    }
  }
  Notify();
}

double QImageCanvas::TextWidth(const std::string& utf8) {
  const QFontMetricsF fm(MakeFont(font_));
  double widest = 0;
  for (const QString& line : Lines(utf8)) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest / std::abs(PixelsPerUnitX());
}

double QImageCanvas::TextHeight(const std::string& utf8) {
  const QFontMetricsF fm(MakeFont(font_));
  return fm.height() * double(Lines(utf8).size()) / std::abs(PixelsPerUnitY());
}

std::string QImageCanvas::EncodePicture(PictureFormat format) {
  if (format == PictureFormat::Png) return EncodePng(image_);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A bitmap holds no alpha channel: the picture goes in as 24-bit colour.
  if (!image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return {};
  return bytes.toStdString();
}

bool QImageCanvas::LoadBitmap(const std::string& path) {
  // Qt's own limit (128 MB) refuses a bitmap of 7000 x 7000; ours is the canvas's.
  QImageReader::setAllocationLimit(static_cast<int>(kLargestPictureBytes >> 20));
  QImage picture;
  if (!picture.load(QString::fromStdString(path))) return false;
  SetBackgroundPicture(picture.convertToFormat(QImage::Format_RGB32));
  return true;
}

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
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

void PictureBox::resizeEvent(QResizeEvent*) {
  canvas_.Resize(size());
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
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
  mousePressEvent(e);
  emit doubleClicked();
}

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
    if (qint64(size.width()) * size.height() > largestArea) {
      largestArea = qint64(size.width()) * size.height();
      largest = name;
    }
  }
  return largest.isEmpty() ? QImage() : QImage(largest);
}

}  // namespace qrv::shell
