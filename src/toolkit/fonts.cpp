#include "toolkit/fonts.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "toolkit/geometry.h"

namespace qrv::shell {

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

bool IsSymbolFace(const std::string& face) {
  const std::string f = Lower(face);
  return f == "mt symbol" || f == "symbol";
}

QString MappedFace(const std::string& face) {
  const std::string f = Lower(face);
  if (f == "arial" || f == "helvetica" || f == "ms sans serif") return "Liberation Sans";
  if (f == "times new roman" || f == "times" || f == "ms serif") return "Liberation Serif";
  if (f == "courier new" || f == "courier") return "Liberation Mono";
  if (f == "small fonts") return kSmallFace;
  if (f == "lucida sans") return "DejaVu Sans";
  // The symbol faces: every glyph the windows use is a Unicode character DejaVu Sans has.
  if (IsSymbolFace(f)) return "DejaVu Sans";
  return QString::fromStdString(face);
}

QFont MakeFont(const FontSettings& settings) {
  QFont font;
  int pixels = std::max(1, int(std::lround(settings.size * 96.0 / 72.0 * Zoom())));
  QString face = MappedFace(settings.face);
  // Qt's own scaling (QT_SCALE_FACTOR) draws every pixel as several: small only on the device.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double deviceRatio = screen ? screen->devicePixelRatio() : 1.0;
  if (face == QLatin1String(kSmallFace) && pixels * deviceRatio < kCrispBelowPixels) {
    // The small face was a bitmap face, one crisp pixel to a stroke. An outline face that small
    // is a grey smudge when antialiased; drawn without antialiasing and fitted to the pixel grid
    // it is crisp, but the narrow face's strokes then run together. DejaVu Sans holds up there:
    // a pixel smaller it has the same ascent, descent and line height as the narrow face at the
    // laid-out size, so every line still fits its box. Below 8 pixels it no longer does, and the
    // regular Liberation face at the laid-out size reads better.
    if (pixels >= 8) {
      face = QStringLiteral("DejaVu Sans");
      pixels -= 1;
    } else {
      face = QStringLiteral("Liberation Sans");
    }
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
  } else {
    font.setStyleStrategy(QFont::PreferAntialias);
  }
  // DejaVu Sans is the fallback for any glyph the mapped face lacks.
  font.setFamilies({face, QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixels);
  font.setBold(settings.bold);
  // The symbols come upright from their face in the weight asked for: a slanted arrow (the
  // backspace key's) was one more face loaded at start, about half a megabyte, for one glyph.
  font.setItalic(settings.italic && !IsSymbolFace(settings.face));
  font.setUnderline(settings.underline);
  return font;
}

QFont MakeFont(const char* face, double points, bool bold, bool italic, bool underline) {
  FontSettings settings;
  settings.face = face;
  settings.size = points;
  settings.bold = bold;
  settings.italic = italic;
  settings.underline = underline;
  return MakeFont(settings);
}

LayoutFontWhileBuilding::LayoutFontWhileBuilding() : default_(QApplication::font()) {
  QApplication::setFont(MakeFont("MS Sans Serif", 7.5, true));  // the keypad's captions
}

LayoutFontWhileBuilding::~LayoutFontWhileBuilding() {
  QApplication::setFont(default_);
}

}  // namespace qrv::shell
