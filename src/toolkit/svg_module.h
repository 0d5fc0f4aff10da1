// What the SVG module (modules/quorvance-svg.so beside the window program) gives the window: Qt's
// SVG generator is loaded only when a picture is first saved as SVG, not at start.
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QSize>
#include <functional>

namespace qrv::shell {

// Runs `draw` on a painter over an SVG document of `size` layout pixels (96 dpi, a pixel of the
// layout a pixel of the document) and hands back the document; false when nothing was written.
extern "C" {
using WriteSvgFunction = bool (*)(QSize size, const std::function<void(QPainter&)>& draw,
                                  QByteArray& out);
}
inline constexpr const char* kWriteSvgName = "QrvWriteSvg";
inline constexpr const char* kSvgModuleFile = "quorvance-svg.so";

}  // namespace qrv::shell
