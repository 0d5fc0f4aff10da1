#include "toolkit/pictures.h"

#include <png.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/picture_box.h"

namespace qrv::shell {

namespace {

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// What the rows of one picture are written from.
struct PngRows {
  const QImage& pixels;  // 32-bit RGB or ARGB
  bool alpha;
  png_byte* row;  // room for one row of the file's pixels
  std::string* out;
};

// Writes the header, the rows and the end of the file. Kept out of the function holding the
// setjmp frame: a loop the optimiser vectorises in a function that calls setjmp, with locals live
// across it, is undefined and has crashed GCC 12 at -O3.
[[gnu::noinline]] void WritePngImage(png_structp png, png_infop info, const PngRows& rows) {
  const QImage& pixels = rows.pixels;
  const int width = pixels.width(), height = pixels.height();
  png_set_write_fn(png, rows.out, AppendPngBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               rows.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(pixels.dotsPerMeterX()),
                 static_cast<png_uint_32>(pixels.dotsPerMeterY()), PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    png_byte* p = rows.row;
    for (int x = 0; x < width; ++x) {
      *p++ = static_cast<png_byte>(qRed(line[x]));
      *p++ = static_cast<png_byte>(qGreen(line[x]));
      *p++ = static_cast<png_byte>(qBlue(line[x]));
      if (rows.alpha) *p++ = static_cast<png_byte>(qAlpha(line[x]));
    }
    png_write_row(png, rows.row);
  }
  png_write_end(png, nullptr);
}

// libpng reports its errors by jumping back into this frame, which holds nothing else: every
// object with a destructor lives in the caller, and the jump skips only libpng's frames and
// WritePngImage's, which own nothing.
[[gnu::noinline]] bool WritePngGuarded(png_structp png, png_infop info, const PngRows& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  WritePngImage(png, info, rows);
  return true;
}

}  // namespace

std::string EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  // Rows are converted one at a time from 32-bit pixels, so that no second picture is held.
  const QImage pixels =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
          ? image
          : image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  std::vector<png_byte> row(static_cast<std::size_t>(pixels.width()) * (alpha ? 4 : 3));
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info) written = WritePngGuarded(png, info, PngRows{pixels, alpha, row.data(), &out});
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!written) return {};
  return out;
}

bool LoadBitmapPicture(QImageCanvas& canvas, const std::string& path) {
  // Qt's own limit (128 MB) refuses a bitmap of 7000 x 7000; ours is the canvas's.
  QImageReader::setAllocationLimit(static_cast<int>(Canvas::kLargestPictureBytes >> 20));
  QImage picture;
  if (!picture.load(QString::fromStdString(path), "BMP")) return false;
  canvas.SetImage(picture);
  canvas.CurrentX = canvas.ScaleLeft();
  canvas.CurrentY = canvas.ScaleTop();
  return true;
}

}  // namespace qrv::shell
