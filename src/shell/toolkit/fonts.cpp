/*
 * Builds fonts from a face name, a size in points and style flags. The face is matched without
 * regard to case and replaced by a free family, and the size becomes whole pixels that follow the
 * zoom.
 */
#include "shell/toolkit/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shell/toolkit/geometry.h"

namespace qrv::shell {

namespace {
std::string Lower(std::string s) {
  // The unsigned char matters: tolower is undefined for the negative values a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

QString MappedFace(const std::string& face) {
  const std::string f = Lower(face);
  if (f == "arial" || f == "helvetica" || f == "ms sans serif") return "Liberation Sans";
  if (f == "times new roman" || f == "times" || f == "ms serif") return "Liberation Serif";
  if (f == "courier new" || f == "courier") return "Liberation Mono";
  if (f == "small fonts") return "Liberation Sans Narrow";
  if (f == "lucida sans") return "DejaVu Sans";
  // The symbol faces: every glyph the windows use is a Unicode character DejaVu Sans has.
  if (f == "mt symbol" || f == "symbol") return "DejaVu Sans";
  // A face not listed above is passed on with its spelling unchanged.
  return QString::fromStdString(face);
}

QFont MakeFont(const FontSettings& settings) {
  QFont font;
  // DejaVu Sans is the fallback for any glyph the mapped face lacks.
  font.setFamilies({MappedFace(settings.face), QStringLiteral("DejaVu Sans")});
  // At zoom 1, 7.8 points give 10.4 and so 10 pixels; at zoom 2, 20.8 gives 21. The lower limit of
  // 1 is there because Qt rejects a pixel size of zero.
  font.setPixelSize(std::max(1, int(std::lround(settings.size * 96.0 / 72.0 * Zoom()))));
  font.setBold(settings.bold);
  font.setItalic(settings.italic);
  font.setUnderline(settings.underline);
  font.setStyleStrategy(QFont::PreferAntialias);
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

}  // namespace qrv::shell
