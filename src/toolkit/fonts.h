// The design faces and the installed faces that stand in for them.
#pragma once

#include <QFont>
#include <QString>

#include "base/canvas.h"

namespace qrv::shell {

// Glyphs of the symbol faces, as Unicode characters.
inline const QString kLeftArrow = QString(QChar(0x2190));        // MT Symbol 172
inline const QString kUpArrow = QString(QChar(0x2191));          // MT Symbol 173
inline const QString kDoubleLeftArrow = QString(QChar(0x21D0));  // MT Symbol 220
inline const QString kRadical = QString(QChar(0x221A));          // MT Symbol 214
inline const QString kPlusMinus = QString(QChar(0x00B1));        // MT Symbol 177
inline const QString kBullet = QString(QChar(0x2022));           // Arial 149

// The design's symbol faces, whose glyphs are Unicode characters of an installed face.
bool IsSymbolFace(const std::string& face);
// The installed family that draws a design face ("Arial" -> "Liberation Sans").
QString MappedFace(const std::string& face);
// The face that stands in for the small bitmap face; below kCrispBelowPixels pixels its text is
// drawn without antialiasing, fitted to the pixel grid (see MakeFont).
inline constexpr const char* kSmallFace = "Liberation Sans Narrow";
constexpr int kCrispBelowPixels = 10;

// A font for a design face at a size in points, scaled by the zoom.
QFont MakeFont(const FontSettings& settings);
QFont MakeFont(const char* face, double points, bool bold = false, bool italic = false,
               bool underline = false);

// While a window's controls are made, the application font is one of the layout's own faces:
// every text box lays out its (empty) text with its parent's font before it is given its own,
// which loaded the desktop's default face (two font engines) for nothing. The default comes
// back when the window is made; controls without a font of their own then follow it as before.
class LayoutFontWhileBuilding {
 public:
  LayoutFontWhileBuilding();
  ~LayoutFontWhileBuilding();
  LayoutFontWhileBuilding(const LayoutFontWhileBuilding&) = delete;
  LayoutFontWhileBuilding& operator=(const LayoutFontWhileBuilding&) = delete;

 private:
  QFont default_;
};

}  // namespace qrv::shell
