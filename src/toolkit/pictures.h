// The pictures the windows draw on, prepared as they are designed, for the windows and for the
// commands that draw the same pictures without a window.
#pragma once

#include <QImage>
#include <string>

#include "base/canvas.h"

namespace qrv::shell {

class QImageCanvas;

// The picture as PNG bytes ("" when it cannot be encoded): 8-bit RGB, or RGBA when it has an
// alpha channel. Rows go in unfiltered at the usual compression: on these flat-coloured
// pictures filtering costs most of the time and saves next to nothing.
std::string EncodePng(const QImage& image);

// Loads a Windows bitmap (and nothing else) as the picture of a canvas, at its top-left
// corner over the back colour; a later Clear removes it.
bool LoadBitmapPicture(QImageCanvas& canvas, const std::string& path);

}  // namespace qrv::shell
