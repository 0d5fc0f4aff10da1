// The plotter window's logic: every state its handlers read and write, one method per handled
// event. The window owns the widgets and the three picture boxes, forwards events here and
// mirrors the public state back into its controls.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "base/host.h"
#include "plotter/angle_unit.h"
#include "plotter/plot_geometry.h"

namespace qrv {

// What the triangle's labels show, in the order of the Plot type buttons.
enum class PlotStyle : int { Coordinates = 0, Distances = 1, Angles = 2 };

struct PlotState {
  int UnitScale = 100;     // twips per measurement unit at magnification 1; at least 1
  double MagFactor = 1.0;  // Magnification value / 10
  PlotStyle PlotMode = PlotStyle::Coordinates;
  bool CompassLocked = false;
  bool TriangleShown = false;
  bool MarkerShown = false;
  PlotPoint MarkerPos;     // unshifted plot-area twips
  PlotPoint CompassCross;  // (0, 0) = none
  bool MuteSliders = false;
  bool MuteMagnification = false;
};

struct TextBoxState {
  std::string Text;
  Color BackColor = 0;
};

struct LabelLook {
  Color Fore = 0;
  Color Back = 0;
  bool operator==(const LabelLook&) const = default;
};

// Colours of the four coordinate boxes: grey while edited or not applied, black once applied.
inline constexpr Color kBoxPending = Rgb(128, 128, 128);
inline constexpr Color kBoxApplied = Rgb(0, 0, 0);

// The three pictures as designed, in twips: the plot area, the compass and the ruler under it.
inline constexpr double kPlotAreaSide = 3000;
inline constexpr double kCompassSide = 4092;
inline constexpr double kScalerWidth = 3012, kScalerHeight = 350;

// Gives the three pictures their designed colours and font (the window and the `plot` command
// draw on the same pictures); size them first.
void SetPlotterLooks(Canvas& plotArea, Canvas& compass, Canvas& scaler);

// The side of one grid dot on the plot area in twips at a zoom: a pixel, or the square a
// one-pixel pen grows to at a larger zoom. The grid keeps its dots at least that far apart.
double GridDotTwips(double zoom);

class Plotter {
 public:
  static constexpr const char* kOutOfRangeMessage =
      "Coordinates are beyond the range of this plotter.";
  // Twips of screen height at or below which the low-resolution compass picture is used.
  static constexpr double kLowResScreenHeight = 7000;

  Plotter(const AngleUnit& unit, Host& host, Canvas& plotArea, Canvas& compass, Canvas& scaler);

  // The pointer figure (angles in degrees, radii in figure units; a radius of 0 lifts the pen).
  void SetPointerFigure(std::vector<double> angle, std::vector<double> radius);

  // The compass picture file for a screen of the given height in twips.
  static std::string CompassPictureName(double screenHeightTwips);

  // Window load: everything but showing the window. `compassPicture` is the picture's path ("" or
  // a missing file leave the compass empty).
  void Load(const std::string& compassPicture);

  // Events.
  void XSlideChange(int value);
  void YSlideChange(int value);
  void MagnificationChange(int value);
  void ScaleSpinDown();
  void ScaleSpinUp();
  void CenterClick();
  void CompassMouseMove(double x, double y);
  void CompassClick();
  // The keyboard's pointer: the compass point `degrees` further round (counter-clockwise) and
  // `units` measurement units further out than the pointer is now, within the compass; with no
  // pointer yet it starts east at half the compass's radius. The point then moves as the mouse
  // does, and CompassClick commits it.
  void CompassStep(double degrees, double units);
  void PlotAreaMouseDown(double x, double y);
  void PlotAreaMouseMove(double x, double y);
  void CurAngleGotFocus() { CurAngle.BackColor = kBoxPending; }
  void CurRadiusGotFocus() { CurRadius.BackColor = kBoxPending; }
  void PolarXGotFocus() { PolarX.BackColor = kBoxPending; }
  void PolarYGotFocus() { PolarY.BackColor = kBoxPending; }
  void CurAngleLostFocus() { ApplyPolar(); }
  void CurRadiusLostFocus() { ApplyPolar(); }
  void PolarXLostFocus() { ApplyRectangular(PolarX, PolarY); }
  void PolarYLostFocus() { ApplyRectangular(PolarY, PolarX); }
  void PlotTypeClick(int index);
  void PlotResetClick();
  void PlotSaveClick();
  void CutterClick();
  void PrntClick();
  void FlipPanelClick();

  // Operations.
  void DrawGrid();
  void DrawRulers();
  void DrawTriangle();
  void DrawPointer(double angle);
  void DrawArrow(double angle);
  void ShowMarker();
  void HideMarker();
  void ShowArea();
  void EraseTriangle();  // the triangle is gone from the field, and its area from the caption
  void FillXY();
  void ResetCompass();
  void CommitPosition(double x, double y);

  // Derived values.
  double UnitLength() const { return State.UnitScale * State.MagFactor; }
  PlotPoint PlotOrigin() const { return {kPlotCentre + XSlide, kPlotCentre + YSlide}; }
  const AngleUnit& Unit() const { return unit_; }

  PlotState State;

  // Controls as the window shows them.
  int XSlide = 0;
  int YSlide = 0;
  int Magnification = 10;
  TextBoxState CurAngle{"", kBoxPending};
  TextBoxState CurRadius{"", kBoxPending};
  TextBoxState PolarX{"", kBoxPending};
  TextBoxState PolarY{"", kBoxPending};
  std::string CenterMark = "0 / 0";
  std::string AngleType = "Angles in degrees";
  std::string IntReg = "00 inches = 00 measurement units";
  std::string Magnific = "Magnification: 1 ";
  static constexpr const char* kNoAreaCaption = "Area of triangle:  ";
  std::string TriArea = kNoAreaCaption;
  LabelLook Standby{Rgb(0, 0, 0), Rgb(0, 0, 0)};
  // As designed; recoloured by the first PlotType click.
  std::array<LabelLook, 3> PlotTypeLook{LabelLook{Rgb(255, 255, 255), Rgb(128, 128, 128)},
                                        LabelLook{Rgb(128, 128, 128), Rgb(64, 0, 0)},
                                        LabelLook{Rgb(128, 128, 128), Rgb(0, 0, 64)}};
  // Set by FlipPanel: the window closes itself and discards this object.
  bool Unloaded = false;

  // Side of a grid dot on the screen in plot-area twips (a pixel at zoom 1); the grid never puts
  // two dots in one.
  double TwipsPerPixel = 15;
  // Called when Standby lights up or goes out, so that the window can repaint it at once.
  std::function<void()> StandbyChanged;

 private:
  void ApplyPolar();
  void ApplyRectangular(TextBoxState& self, TextBoxState& other);
  struct TriangleSketch;
  // The three label styles of the triangle.
  void LabelCoordinates(const TriangleSketch& t);
  void LabelDistances(const TriangleSketch& t);
  void LabelAngles(const TriangleSketch& t);
  void DrawMarkerAt(PlotPoint centre);
  void DrawCompassCross(PlotPoint centre);
  void SetStandby(bool lit);
  void SlideChanged();
  void PutText(const std::string& s, double x, double y, Color c);
  double TypedAngle() const;
  double TypedRadius() const;

  const AngleUnit& unit_;
  Host& host_;
  Canvas& plotArea_;
  Canvas& compass_;
  Canvas& scaler_;
  std::vector<double> pointerAngle_;
  std::vector<double> pointerRadius_;
};

}  // namespace qrv
