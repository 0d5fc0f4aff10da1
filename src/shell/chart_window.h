// The chart window "Quorvance Chart": the picture ChartArea the main window draws a formula's
// chart into, and the command strip that loads, saves, copies and prints it.
#pragma once

#include <QWidget>
#include <memory>

#include "datawin/chart_win.h"

namespace qrv {
class Panel;
}

namespace qrv::shell {

class CommandStrip;
class PictureBox;
class QImageCanvas;

class ChartWindow : public QWidget {
  Q_OBJECT
 public:
  // Created hidden at start-up and kept for the whole run. A QtHost learns the window as
  // WindowId::Chart.
  ChartWindow(Panel& panel, Host& host, QWidget* parent = nullptr);
  ~ChartWindow() override;

  // The main window's ShowChart: draws the selected formula over the x range.
  void ShowChart();

  QImageCanvas& ChartAreaCanvas();
  PictureBox* ChartArea() { return chartArea_; }
  CommandStrip* Strip() { return strip_; }
  ChartWin& Logic() { return *logic_; }

 private:
  Panel& panel_;
  PictureBox* chartArea_ = nullptr;
  CommandStrip* strip_ = nullptr;
  std::unique_ptr<ChartWin> logic_;
};

// Sizes a canvas as ChartArea is designed (7188 x 5352 twips at the current zoom) and gives it
// the area's colours and font.
void PrepareChartCanvas(QImageCanvas& canvas);

// Loads a Windows bitmap (and nothing else) as the picture of a canvas, at its top-left
// corner over the back colour; a later Clear removes it.
bool LoadBitmapPicture(QImageCanvas& canvas, const std::string& path);

}  // namespace qrv::shell
