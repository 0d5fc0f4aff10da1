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
  // Created hidden the first time it is needed and kept for the rest of the run (see
  // DataWindows, which registers it with the desktop's host as WindowId::Chart).
  ChartWindow(Panel& panel, Host& host, QWidget* parent = nullptr);
  ~ChartWindow() override;

  // The main window's ShowChart: draws the selected formula over the x range.
  void ShowChart();

  QImageCanvas& ChartAreaCanvas();
  PictureBox* ChartArea() { return chartArea_; }
  CommandStrip* Strip() { return strip_; }
  ChartWin& Logic() { return *logic_; }

 private:
  // Runs a handler of the chart's logic.
  void Handle(void (ChartWin::*handler)());

  Panel& panel_;
  Host& host_;
  PictureBox* chartArea_ = nullptr;
  CommandStrip* strip_ = nullptr;
  std::unique_ptr<ChartWin> logic_;
};

}  // namespace qrv::shell
