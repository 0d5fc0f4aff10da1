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

// The chart area's colours: yellow text on dark red.
constexpr Color kChartBack = Rgb(64, 0, 0);
constexpr Color kChartText = Rgb(255, 255, 0);

// Sizes a canvas as ChartArea is designed (7188 x 5352 twips at the current zoom) and gives it
// the area's colours and font.
void PrepareChartCanvas(QImageCanvas& canvas);

// Loads a Windows bitmap (and nothing else) as the picture of a canvas, at its top-left
// corner over the back colour; a later Clear removes it.
bool LoadBitmapPicture(QImageCanvas& canvas, const std::string& path);

// Sizes the plotter's three picture boxes at the current zoom and gives them their designed
// colours and font (the window and the `plot` command draw on the same pictures).
void PreparePlotterCanvases(QImageCanvas& plotArea, QImageCanvas& compass, QImageCanvas& scaler);

// The side of one grid dot on the plot area in twips: a pixel, or the square a one-pixel pen
// grows to at a larger zoom. The grid keeps its dots at least that far apart.
double PlotterDotTwips();

}  // namespace qrv::shell
