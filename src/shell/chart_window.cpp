/*
 * Builds the window from one picture area and a strip of five buttons, and hands the work to a
 * ChartWin object that draws into the area's canvas. The picture has to exist before that object,
 * which is given its canvas. A button press runs a handler of the logic through Handle; ShowChart
 * instead draws the formula chosen in the panel, through qrv::ShowChart. Both paths carry
 * logic_->Description over to the text spoken for the picture.
 */
#include "shell/chart_window.h"

#include <QIcon>
#include <QPainter>
#include <cmath>

#include "datawin/range_eval.h"
#include "formulas/panel.h"
#include "shell/command_strip.h"
#include "toolkit/accessible.h"
#include "toolkit/control_table.h"
#include "toolkit/geometry.h"
#include "toolkit/label_button.h"
#include "toolkit/picture_box.h"
#include "toolkit/pictures.h"
#include "toolkit/style.h"
#include "toolkit/window_frame.h"

namespace qrv::shell {

namespace {

// The window's own icon: a green curve in a framed dark-red field, in 16 colours.
QIcon ChartIcon() {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(QColor(128, 0, 0));
  QPainter p(&image);
  // fillRect covers just the size it is given, while drawRect's outline reaches one pixel further,
  // so 25 by 22 here and 24 by 21 below both end at x 28 and y 25.
  p.fillRect(4, 4, 25, 22, Qt::black);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(4, 4, 24, 21);
  p.setPen(QColor(0, 128, 0));
  for (int x = 9; x < 28; x += 5)
    for (int y = 9; y < 25; y += 5) p.drawPoint(x, y);
  p.setPen(QColor(0, 255, 0));
  QPointF last;
  for (int x = 5; x < 28; ++x) {
    // One sine wave takes 23 steps: x 5 gives y 15, the middle, and the curve swings 8 up and
    // down, from about 7 to 23, inside the field's 4 to 25.
    QPointF pt(x, 15 - 8 * std::sin((x - 5) * 6.2831853 / 23));
    if (x > 5) p.drawLine(last, pt);
    last = pt;
  }
  p.setPen(QColor(255, 255, 0));
  p.drawLine(4, 28, 28, 28);
  return QIcon(QPixmap::fromImage(image));
}

// The window's controls in their tab order; the command strip follows them.
const ControlEntry kChartControls[] = {
    {.What = ControlEntry::Kind::Picture, .Key = "ChartArea", .Left = 120, .Top = 120,
     .Width = kChartAreaWidth, .Height = kChartAreaHeight, .Spoken = "chart"},
};

}  // namespace

ChartWindow::ChartWindow(Panel& panel, Host& host, QWidget* parent)
    : QWidget(parent,
              FrameFlags(Qt::Window, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint)),
      panel_(panel),
      host_(host) {
  setObjectName("Chart");
  RefuseMaximise(this);
  setWindowTitle("Quorvance Chart");
  setWindowIcon(ChartIcon());
  setAutoFillBackground(true);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(kChartBack));
  setPalette(pal);
  // A sizable frame; the controls keep their places when it is resized.
  resize(TwipsRect(0, 0, 7404, 6084).size());
  move(Px(588), Px(792));

  const Controls c = BuildControls(this, kChartControls);
  for (const auto& [key, control] : c) control->setObjectName(QString::fromStdString(key));
  // The cast is unchecked: it holds because the ChartArea row in kChartControls is of
  // Kind::Picture.
  chartArea_ = static_cast<PictureBox*>(c.at("ChartArea"));
  QImageCanvas& area = chartArea_->Canvas();
  area.SetKeepVectors(true);  // Save writes SVG too
  area.Resize(TwipsRect(0, 0, kChartAreaWidth, kChartAreaHeight).size());
  SetChartAreaLooks(area);

  strip_ = new CommandStrip(this, kChartStripLefts, kChartStripTop);
  strip_->LoadButton()->setObjectName("ChartLoad");
  strip_->SaveButton()->setObjectName("ChartSave");
  strip_->FlipPanel()->setObjectName("FlipPanel");
  strip_->Cutter()->setObjectName("Cutter");
  strip_->Prnt()->setObjectName("Prnt");

  logic_ = std::make_unique<ChartWin>(area, host);
  logic_->LoadPicture = [&area](const std::string& path) { return LoadBitmapPicture(area, path); };
  connect(strip_, &CommandStrip::loadClicked, this, [this] { Handle(&ChartWin::ChartLoadClick); });
  connect(strip_, &CommandStrip::saveClicked, this, [this] { Handle(&ChartWin::ChartSaveClick); });
  connect(strip_, &CommandStrip::cutterClicked, this, [this] { Handle(&ChartWin::CutterClick); });
  connect(strip_, &CommandStrip::prntClicked, this, [this] { Handle(&ChartWin::PrntClick); });
  connect(strip_, &CommandStrip::flipPanelClicked, this,
          [this] { Handle(&ChartWin::FlipPanelClick); });
}

// logic_ is a member, so it goes before QWidget's destructor deletes the child widgets; the canvas
// it was given outlives it.
ChartWindow::~ChartWindow() = default;

void ChartWindow::Handle(void (ChartWin::*handler)()) {
  ((*logic_).*handler)();
  SetSpokenDescription(chartArea_, QString::fromStdString(logic_->Description));
  // The logic draws into the area's canvas, which repaints the area itself: nothing else to
  // mirror.
}

QImageCanvas& ChartWindow::ChartAreaCanvas() {
  return chartArea_->Canvas();
}

void ChartWindow::ShowChart() {
  ChartLayout layout;
  // Read once, so that the chart and its description speak of the same formula.
  const ChosenFormula chosen = panel_.Chosen();
  // Qualified, because the plain name would find this method and not the free function.
  const RangeShown shown = qrv::ShowChart(chosen, chartArea_->Canvas(), layout);
  // When nothing was drawn the earlier description stays; the range windows below are told the
  // outcome either way.
  if (layout.Drawn) {
    logic_->Description = ChartDescription(chosen, layout);
    SetSpokenDescription(chartArea_, QString::fromStdString(logic_->Description));
  }
  ShowRangeWindows(host_, WindowId::Chart, shown);
  chartArea_->update();
}

}  // namespace qrv::shell
