// The command strip along the bottom of the chart, table and plotter windows: five coloured
// labels used as buttons (Load or Reset, Save, Panel, Copy, Print).
#pragma once

#include <QObject>
#include <array>

class QWidget;

namespace qrv::shell {

class LabelButton;

// The plotter's first button resets its board; the other windows load a file there.
enum class StripFirst { Load, Reset };

// Left edges (twips) of the five buttons in each window, in strip order.
inline constexpr std::array<double, 5> kChartStripLefts{240, 1680, 3120, 4560, 5976};
inline constexpr std::array<double, 5> kTableStripLefts = kChartStripLefts;
inline constexpr std::array<double, 5> kPlotterStripLefts{720, 2160, 3600, 5040, 6444};
inline constexpr double kChartStripTop = 5700;
inline constexpr double kTableStripTop = 6000;
inline constexpr double kPlotterStripTop = 5280;

class CommandStrip : public QObject {
  Q_OBJECT
 public:
  // Strip order of the buttons.
  enum Index { kLoad = 0, kSave = 1, kPanel = 2, kCopy = 3, kPrint = 4 };

  // Creates the five labels as children of parent, at the given left edges and top (twips).
  CommandStrip(QWidget* parent, const std::array<double, 5>& lefts, double top,
               StripFirst first = StripFirst::Load);

  LabelButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  // By the names the windows give them.
  LabelButton* LoadButton() const { return Button(kLoad); }  // ChartLoad, TableLoad, PlotReset
  LabelButton* SaveButton() const { return Button(kSave); }  // ChartSave, TableSave, PlotSave
  LabelButton* FlipPanel() const { return Button(kPanel); }
  LabelButton* Cutter() const { return Button(kCopy); }
  LabelButton* Prnt() const { return Button(kPrint); }

 signals:
  void loadClicked();  // "Load", or "Reset" in the plotter
  void saveClicked();
  void flipPanelClicked();
  void cutterClicked();
  void prntClicked();

 private:
  std::array<LabelButton*, 5> buttons_{};
};

}  // namespace qrv::shell
