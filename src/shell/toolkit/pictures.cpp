/*
 * Gives the chart and plotter canvases their sizes, fonts and colours, and loads bitmap files into
 * a canvas.
 */
#include "shell/toolkit/pictures.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>

#include "shell/toolkit/geometry.h"
#include "shell/toolkit/picture_box.h"

namespace qrv::shell {

void PrepareChartCanvas(QImageCanvas& canvas) {
  canvas.Resize(TwipsRect(0, 0, 7188, 5352).size());
  canvas.SetFont(FontSettings{"Arial", 7.8});
  canvas.SetForeColor(kChartText);
  canvas.SetBackColor(kChartBack);
}

bool LoadBitmapPicture(QImageCanvas& canvas, const std::string& path) {
  QImage picture;
  // The file is read into a separate image first, so a failed load leaves the canvas as it was.
  if (!picture.load(QString::fromStdString(path), "BMP")) return false;
  canvas.SetImage(picture);
  // Puts the drawing position back at the top left corner of the canvas's scale.
  canvas.CurrentX = canvas.ScaleLeft();
  canvas.CurrentY = canvas.ScaleTop();
  return true;
}

void PreparePlotterCanvases(QImageCanvas& plotArea, QImageCanvas& compass, QImageCanvas& scaler) {
  plotArea.Resize(TwipsRect(0, 0, 3000, 3000).size());
  plotArea.SetForeColor(Rgb(255, 255, 255));
  plotArea.SetFont(FontSettings{"Small Fonts", 6});
  plotArea.SetBackColor(Rgb(64, 64, 64));
  compass.Resize(TwipsRect(0, 0, 4092, 4092).size());
  compass.SetBackColor(Rgb(0, 0, 0));
  scaler.Resize(TwipsRect(0, 0, 3012, 350).size());
  scaler.SetForeColor(Rgb(255, 255, 0));
  scaler.SetBackColor(Rgb(0, 0, 128));
}

double PlotterDotTwips() {
  // The zoom is rounded to a whole factor of at least 1: zoom 0.4 rounds to 0 and is raised to 1,
  // zoom 1.5 gives 2.
  return Twips(1) * std::max(1L, std::lround(Zoom()));
}

}  // namespace qrv::shell
