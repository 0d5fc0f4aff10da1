// The plotter window: the widgets of the plotting board around the core's Plotter logic. The
// window is loaded afresh by each ShowPlotter and unloads itself with its Panel button.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calc/calculator.h"
#include "formulas/data_folder.h"
#include "plotter/pointer_file.h"
#include "plotter/plotter.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace qrv::shell {

class CommandStrip;
class LabelButton;
class PictureBox;
class PushButton;
class QImageCanvas;
class QtHost;
class SpinButton;

class PlotterWindow : public QWidget {
  Q_OBJECT
 public:
  // Runs the window load (everything but showing): the angle unit is read from `calc` at each
  // use, the compass picture comes from the shipped files. The window deletes itself when it
  // closes (its Panel button or the frame).
  PlotterWindow(const Calculator& calc, const PointerFigure& figure, Host& host,
                const DataFolders& folders, QWidget* parent = nullptr);
  ~PlotterWindow() override;

  Plotter& Logic() { return *logic_; }
  QImageCanvas& PlotAreaCanvas();
  QImageCanvas& CompassCanvas();
  QImageCanvas& ScalerCanvas();

  // Called once when the window unloads, before it is deleted.
  std::function<void()> OnUnload;

  // The controls, for the window tests.
  QScrollBar* XSlideBar() const { return xSlide_; }
  QScrollBar* YSlideBar() const { return ySlide_; }
  QScrollBar* MagnificationBar() const { return magnification_; }
  PictureBox* PlotAreaBox() const { return plotArea_; }
  PictureBox* CompassBox() const { return compass_; }
  PictureBox* ScalerBox() const { return scaler_; }
  SpinButton* ScaleSpinButton() const { return scaleSpin_; }
  PushButton* CenterButton() const { return center_; }
  QLineEdit* CurAngleBox() const { return curAngle_; }
  QLineEdit* CurRadiusBox() const { return curRadius_; }
  QLineEdit* PolarXBox() const { return polarX_; }
  QLineEdit* PolarYBox() const { return polarY_; }
  LabelButton* PlotTypeLabel(int i) const { return plotType_[i]; }
  QLabel* Caption(const std::string& name) const;
  CommandStrip* Strip() const { return strip_; }

  // Mirrors the logic's state into the controls (after each handled event).
  void Sync();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Connect();
  void LoadCompassPicture(const DataFolders& folders);
  // Runs a handler of the logic with the event's values and mirrors its result; ignored once
  // the window is going.
  template <class... Params, class... Values>
  void Handle(void (Plotter::*handler)(Params...), Values... values) {
    if (closing_ || !logic_) return;
    ((*logic_).*handler)(values...);
    Sync();
  }
  void PlaceStandby();
  // The compass's keys, on the compass or the board; true when the key was one of them.
  bool BoardKey(QKeyEvent* e);

  std::unique_ptr<AngleUnit> unit_;
  std::unique_ptr<Plotter> logic_;
  bool closing_ = false;
  bool skipCompassClick_ = false;  // the release that ends a double click on the compass

  QLabel *centerMark_ = nullptr, *angleType_ = nullptr, *standby_ = nullptr;
  QLabel *intReg_ = nullptr, *magnific_ = nullptr, *triArea_ = nullptr;
  std::map<std::string, QLabel*> captions_;
  QScrollBar *xSlide_ = nullptr, *ySlide_ = nullptr, *magnification_ = nullptr;
  PictureBox *plotArea_ = nullptr, *compass_ = nullptr, *scaler_ = nullptr;
  PushButton* center_ = nullptr;
  SpinButton* scaleSpin_ = nullptr;
  LabelButton* plotType_[3] = {nullptr, nullptr, nullptr};
  QLineEdit *curAngle_ = nullptr, *curRadius_ = nullptr, *polarX_ = nullptr, *polarY_ = nullptr;
  CommandStrip* strip_ = nullptr;
};

// Keeps the one plotter window of the program: ShowPlotter loads it (or brings the open one to
// the front), its Panel button unloads it, so each opening starts afresh.
class PlotterLauncher {
 public:
  PlotterLauncher(const Calculator& calc, const PointerFigure& figure, Host& host,
                  DataFolders folders);
  ~PlotterLauncher();
  PlotterLauncher(const PlotterLauncher&) = delete;
  PlotterLauncher& operator=(const PlotterLauncher&) = delete;
  // ShowPlotter: loads and shows the window.
  PlotterWindow* Open();
  PlotterWindow* Current() const { return window_.data(); }
  // Lets the host show, hide and print the plotter by its id.
  void RegisterWith(QtHost& host);

 private:
  const Calculator& calc_;
  const PointerFigure& figure_;
  Host& host_;
  DataFolders folders_;
  QPointer<PlotterWindow> window_;
};

}  // namespace qrv::shell
