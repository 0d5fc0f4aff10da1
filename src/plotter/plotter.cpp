/*
 * Turns a position from the mouse, from compass steps or from the text boxes into the plotter's
 * picture: grid, rulers, compass pointer, marker and labelled triangle. The texts of CurAngle and
 * CurRadius hold the position: input handlers write them first, and the drawing methods read them
 * back through TypedAngle and TypedRadius. State holds the scale, the magnification and what is on
 * show. DrawGrid clears the plot area, so marker and triangle have to be drawn after it. The
 * marker and the compass cross use Xor mode, where a second drawing at the same place removes the
 * first.
 */
#include "plotter/plotter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/atomic_file.h"
#include "base/numeric.h"

namespace qrv {

namespace {

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kAxisColor = Rgb(0, 128, 255);
constexpr Color kMarkerColor = Rgb(0, 255, 255);
constexpr Color kCompassCrossColor = Rgb(0, 255, 0);
constexpr Color kPointerColor = Rgb(0, 255, 255);
constexpr Color kArrowColor = Rgb(255, 255, 0);
constexpr Color kHypotenuseColor = Rgb(255, 255, 0);
constexpr Color kVerticalLegColor = Rgb(0, 255, 0);
constexpr Color kHorizontalLegColor = Rgb(255, 0, 0);
constexpr Color kDistanceHypotenuse = Rgb(255, 255, 64);
constexpr Color kDistanceVertical = Rgb(64, 255, 0);
constexpr Color kDistanceHorizontal = Rgb(255, 64, 0);
constexpr Color kAngleColor = Rgb(0, 128, 255);
constexpr Color kInchRuler = Rgb(255, 255, 0);
constexpr Color kRulerRule = Rgb(128, 128, 128);
constexpr Color kUnitRuler = Rgb(255, 0, 0);
constexpr Color kMagnifiedRuler = Rgb(0, 255, 255);

// How far a cross reaches from its centre in each direction, for the plot marker and the compass
// cross alike.
constexpr double kMarkerArm = 250;
constexpr double kDrawingRange = 32767;  // the 16-bit drawing range
constexpr int kSlideLimit = 10000;
// The ordinal sign, code 186 of the single-byte character set, serves as the degree sign.
constexpr const char* kDegreeSign = "\xC2\xBA";

// The row is the chosen label style and the column the label it colours; the chosen label, on the
// diagonal, gets the bright pair.
const std::array<std::array<LabelLook, 3>, 3> kPlotTypeLooks{{
    {LabelLook{kWhite, Rgb(128, 128, 128)}, LabelLook{Rgb(64, 64, 64), Rgb(64, 0, 0)},
     LabelLook{Rgb(64, 64, 64), Rgb(0, 0, 64)}},
    {LabelLook{Rgb(64, 64, 64), Rgb(48, 48, 48)}, LabelLook{kWhite, Rgb(255, 0, 0)},
     LabelLook{Rgb(64, 64, 64), Rgb(0, 0, 64)}},
    {LabelLook{Rgb(64, 64, 64), Rgb(48, 48, 48)}, LabelLook{Rgb(64, 64, 64), Rgb(64, 0, 0)},
     LabelLook{kWhite, Rgb(0, 0, 255)}},
}};

std::string Plain(double x) {
  return GeneralFormat(x, false);
}
std::string Spaced(double x) {
  return GeneralFormat(x, true);
}
// Int goes towards minus infinity, so negative values move away from zero: 1.239 gives 1.23 and
// -1.231 gives -1.24.
double Cut2(double x) {
  return Int(x * 100) / 100;
}

// A NaN passes through std::clamp unchanged; the fallback of 0 covers a value that RoundInt32
// cannot convert.
int ClampSlide(double v) {
  double c = std::clamp(v, double(-kSlideLimit), double(kSlideLimit));
  return RoundInt32(c).value_or(0);
}

}  // namespace

void SetPlotterLooks(Canvas& plotArea, Canvas& compass, Canvas& scaler) {
  plotArea.SetForeColor(Rgb(255, 255, 255));
  plotArea.SetFont(FontSettings{"Small Fonts", 6});
  plotArea.SetBackColor(Rgb(64, 64, 64));
  compass.SetBackColor(Rgb(0, 0, 0));
  scaler.SetForeColor(Rgb(255, 255, 0));
  scaler.SetBackColor(Rgb(0, 0, 128));
}

// A pixel covers 15 / zoom twips and a dot is a whole number of pixels, at least one. Zoom 2 gives
// 2 pixels of 7.5 twips, 15 in all; zoom 1.25 gives 1 pixel of 12 twips.
double GridDotTwips(double zoom) {
  // 15 twips a pixel at zoom 1.
  return 15.0 / zoom * static_cast<double>(std::max(1L, std::lround(zoom)));
}

Plotter::Plotter(const AngleUnit& unit, Host& host, Canvas& plotArea, Canvas& compass,
                 Canvas& scaler)
    : unit_(unit), host_(host), plotArea_(plotArea), compass_(compass), scaler_(scaler) {}

void Plotter::SetPointerFigure(std::vector<double> angle, std::vector<double> radius) {
  // Angles and radii are paired by index, so the surplus of the longer list is dropped and
  // DrawPointer can index both with one counter.
  std::size_t n = std::min(angle.size(), radius.size());
  angle.resize(n);
  radius.resize(n);
  pointerAngle_ = std::move(angle);
  pointerRadius_ = std::move(radius);
}

std::string Plotter::CompassPictureName(double screenHeightTwips) {
  return screenHeightTwips <= kLowResScreenHeight ? "nc3lo.bmp" : "nc3.bmp";
}

// Drawing uses the number as it is formatted or typed in the box, not the value it was computed
// from.
double Plotter::TypedAngle() const {
  return ReadNumber(CurAngle.Text);
}
double Plotter::TypedRadius() const {
  return ReadNumber(CurRadius.Text);
}

// ---- Load and the view controls ----------------------------------------------------------------

void Plotter::Load(const std::string& compassPicture) {
  if (!compassPicture.empty()) compass_.LoadBitmap(compassPicture);
  compass_.SetDrawMode(DrawMode::Xor);
  CenterMark = Spaced(XSlide) + " /" + Spaced(YSlide);
  double turn = unit_.FullTurn();
  AngleType = turn == 360   ? "Angles in degrees"
              : turn == 400 ? "Angles in gradians"
                            : "Angles in radians";
  // Scale and magnification must be set before the drawing calls below, which lay out the grid and
  // the rulers with them.
  State.MagFactor = 1.0;
  State.PlotMode = PlotStyle::Coordinates;
  State.UnitScale = 100;
  ResetCompass();
  DrawGrid();
  DrawRulers();
}

// Starts the plot area afresh: dots where the unit lines cross, the axes over them, and last the
// triangle if one is shown. A caller that wants the triangle gone must lower TriangleShown first.
void Plotter::DrawGrid() {
  plotArea_.SetDrawMode(DrawMode::Copy);
  plotArea_.Clear();
  // Clear has wiped the marker; with the flag left up, the next Xor drawing meant to erase it
  // would paint it instead.
  State.MarkerShown = false;
  PlotPoint o = PlotOrigin();
  double step = UnitLength();
  // Closer than a pixel the dots would pile up; keep every k-th line, counted from the axes.
  if (step > 0 && step < TwipsPerPixel) step *= std::ceil(TwipsPerPixel / step);
  if (step > 0) {
    // Finds the first grid line inside the area that keeps in step with the axis. With the origin
    // at 1500 and a step of 400, Int(3.75) is 3 and x0 is 300, so dots come at 300, 700, 1100 and
    // 1500. An origin left of the area works too: -100 also gives 300.
    double x0 = o.x - Int(o.x / step) * step;
    double y0 = o.y - Int(o.y / step) * step;
    for (int j = 0;; ++j) {
      double y = y0 + j * step;
      if (y > 3000) break;
      for (int i = 0;; ++i) {
        double x = x0 + i * step;
        if (x > 3000) break;
        plotArea_.Pixel(x, y, kWhite);
      }
    }
  }
  plotArea_.Line(0, o.y, 3000, o.y, kAxisColor);
  plotArea_.Line(o.x, 0, o.x, 3000, kAxisColor);
  if (State.TriangleShown) DrawTriangle();
}

void Plotter::DrawRulers() {
  scaler_.SetDrawMode(DrawMode::Copy);
  scaler_.Clear();
  // An inch is 1440 twips, so ticks come every sixteenth of an inch. The coarsest division that
  // fits sets the length: 1440 gives 100, 720 gives 75, 1080 gives 50 and 90 gives 25.
  for (int x = 0; x <= 3000; x += 90) {
    double len = x % 1440 == 0 ? 100 : x % 720 == 0 ? 75 : x % 360 == 0 ? 50 : 25;
    scaler_.Line(x, 0, x, len, kInchRuler);
  }
  scaler_.Line(0, 110, 3000, 110, kRulerRule);
  for (int i = 0;; ++i) {
    double x = double(i) * State.UnitScale;
    if (x > 3000) break;
    scaler_.Line(x, 120, x, 220, kUnitRuler);
  }
  scaler_.Line(0, 230, 3000, 230, kRulerRule);
  double magnified = State.UnitScale * State.MagFactor;
  // The test for a positive step ends the loop at magnification 0, where x would never pass 3000.
  for (int i = 0; magnified > 0; ++i) {
    double x = i * magnified;
    if (x > 3000) break;
    scaler_.Line(x, 240, x, 350, kMagnifiedRuler);
  }
  // At 100 twips a unit this reads 14.4 units; from 1440 twips a unit upwards n is at most 1 and
  // the singular is used.
  double n = 1440.0 / State.UnitScale;
  IntReg = "1 inch =" + Spaced(n) + " measurement unit" + (n > 1 ? "s" : "");
}

// The value is stored even while MuteSliders is set; just the redraw is held back, for code that
// changes several controls and then draws once itself.
void Plotter::XSlideChange(int value) {
  XSlide = value;
  if (!State.MuteSliders) SlideChanged();
}

void Plotter::YSlideChange(int value) {
  YSlide = value;
  if (!State.MuteSliders) SlideChanged();
}

void Plotter::SlideChanged() {
  DrawGrid();
  if (State.TriangleShown) DrawTriangle();
  CenterMark = Spaced(XSlide) + " /" + Spaced(YSlide);
  State.MarkerShown = false;
}

// value counts tenths, so 15 means 1.5 times. The slides are divided by the old factor before it
// is replaced, then multiplied by the new one: 300 at factor 1 becomes 600 at factor 2, while 6000
// would become 12000 and stops at 10000.
void Plotter::MagnificationChange(int value) {
  Magnification = value;
  if (State.MuteMagnification) return;
  double sx = XSlide / State.MagFactor;
  double sy = YSlide / State.MagFactor;
  State.MagFactor = value / 10.0;
  // The same plot point stays where the view was pointed; the sliders end at their limits.
  State.MuteSliders = true;
  XSlide = ClampSlide(sx * State.MagFactor);
  YSlide = ClampSlide(sy * State.MagFactor);
  Magnific = "Magnification: " + Spaced(State.MagFactor);
  DrawGrid();
  DrawRulers();
  State.MuteSliders = false;
}

void Plotter::ScaleSpinDown() {
  // The scale must not reach 0: it divides radii and lengths, and it is the step of a ruler loop
  // that would then never end.
  if (State.UnitScale <= 1) return;
  State.UnitScale -= 1;
  DrawGrid();
  if (State.TriangleShown) DrawTriangle();
  DrawRulers();
}

void Plotter::ScaleSpinUp() {
  State.UnitScale += 1;
  DrawGrid();
  if (State.TriangleShown) DrawTriangle();
  DrawRulers();
}

void Plotter::CenterClick() {
  State.MuteSliders = true;
  XSlide = 0;
  YSlide = 0;
  State.MuteSliders = false;
  // The field and its caption follow the new origin, as after a slider move, so the grid is
  // never left drawn at an origin the sliders no longer show.
  SlideChanged();
}

// ---- The compass ------------------------------------------------------------------------------

void Plotter::ResetCompass() {
  CurAngle = {"0", kBoxPending};
  CurRadius = {"0", kBoxPending};
  State.CompassLocked = false;
  // The corner (0, 0) stands for no cross. It lies about 2828 twips from the centre, beyond the
  // rim at 2000, so CompassMouseMove cannot store it as a position.
  State.CompassCross = {0, 0};
  DrawPointer(0);
  DrawArrow(0);
}

// Draws the figure as strokes turned by the angle. Its stored angles are in degrees and are scaled
// to the current unit, so 90 becomes 100 in gradians. A radius of 0 lifts the pen, and the next
// point starts a new stroke with a dot. Clear also removes the arrow and the cross, so those must
// be drawn afterwards.
void Plotter::DrawPointer(double angle) {
  // A factor of 1 means the unit is radians; pointer and arrow are then left out and the disc is
  // not cleared.
  if (unit_.ToRad() == 1) return;
  compass_.SetDrawMode(DrawMode::Xor);
  compass_.Clear();
  const double turn = unit_.FullTurn();
  bool penUp = true;
  PlotPoint last;
  for (std::size_t i = 0; i < pointerAngle_.size(); ++i) {
    double a = ReduceAngle(pointerAngle_[i] * turn / 360 + angle, turn) * unit_.ToRad();
    double r = pointerRadius_[i] * 3;
    if (r == 0) {
      penUp = true;
      continue;
    }
    PlotPoint p{kCompassCentre + r * std::sin(a), kCompassCentre + r * std::cos(a)};
    if (penUp) {
      compass_.Pixel(p.x, p.y, kPointerColor);
      penUp = false;
    } else {
      compass_.Line(last.x, last.y, p.x, p.y, kPointerColor);
    }
    last = p;
  }
}

// The added quarter turn makes angle 0 point right, with the tip near (4000, 2000). The corners
// sit 5 degrees to either side at 1900 twips from the centre, and a notch at 1940 on the middle
// line closes the outline.
void Plotter::DrawArrow(double angle) {
  if (unit_.ToRad() == 1) return;
  const double turn = unit_.FullTurn();
  const double r = kCompassRadius;
  double a1 = ReduceAngle(angle + turn / 4, turn) * unit_.ToRad();
  double a2 = ReduceAngle(angle + turn / 4 - 5 * turn / 360, turn) * unit_.ToRad();
  double a3 = ReduceAngle(angle + turn / 4 + 5 * turn / 360, turn) * unit_.ToRad();
  auto q = [](double s, double a) {
    return PlotPoint{kCompassCentre + s * std::sin(a), kCompassCentre + s * std::cos(a)};
  };
  compass_.SetDrawMode(DrawMode::Xor);
  compass_.SetPenWidth(2);
  const PlotPoint path[] = {q(r - 100, a2), q(r, a1), q(r - 100, a3), q(r - 60, a1),
                            q(r - 100, a2)};
  compass_.Pixel(path[0].x, path[0].y, kArrowColor);
  for (int i = 1; i < 5; ++i)
    compass_.Line(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, kArrowColor);
  compass_.SetPenWidth(1);
}

void Plotter::DrawCompassCross(PlotPoint c) {
  compass_.SetDrawMode(DrawMode::Xor);
  compass_.Line(c.x - kMarkerArm, c.y, c.x + kMarkerArm, c.y, kCompassCrossColor);
  compass_.Line(c.x, c.y - kMarkerArm, c.x, c.y + kMarkerArm, kCompassCrossColor);
}

// Beyond the rim the plot marker is hidden, but the readings and the pointer keep the last
// position inside. At 100 twips a unit the rim reads 20.
void Plotter::CompassMouseMove(double x, double y) {
  if (State.CompassLocked) return;
  double d = std::hypot(x - kCompassCentre, y - kCompassCentre);
  if (d > kCompassRadius) {
    HideMarker();
    return;
  }
  CurRadius.Text = Spaced(d / State.UnitScale);
  // In radians DrawPointer does not clear the disc, so this second drawing is what removes the old
  // cross.
  if (!(State.CompassCross == PlotPoint{0, 0})) DrawCompassCross(State.CompassCross);
  double angle = CompassToPolar(x, y, State.UnitScale, unit_).Angle;
  CurAngle.Text = Spaced(angle);
  DrawPointer(angle);
  DrawArrow(angle);
  // ShowMarker takes its position from the two texts, so both must be written before this call.
  ShowMarker();
  DrawCompassCross({x, y});
  State.CompassCross = {x, y};
}

// Moves the cross in polar terms, then hands the point to CompassMouseMove as if the mouse were
// there. The step is in true degrees whatever the unit in use. With no cross yet, it starts from
// angle 0 at half the radius.
void Plotter::CompassStep(double degrees, double units) {
  if (State.CompassLocked) return;
  double angle = 0, d = kCompassRadius / 2;
  const PlotPoint at = State.CompassCross;
  if (!(at == PlotPoint{0, 0})) {
    angle = std::atan2(kCompassCentre - at.y, at.x - kCompassCentre);
    d = std::hypot(at.x - kCompassCentre, at.y - kCompassCentre);
  }
  angle += degrees * kPlotterPi / 180;
  // One step short of the centre, where the angle is lost, and no further out than the rim.
  const double step = State.UnitScale;
  // The min keeps the lower bound from passing the upper one when a unit is longer than 2000
  // twips, as std::clamp requires. At 100 twips a unit, one unit out from 1950 gives 2050 and is
  // held at 2000.
  d = std::clamp(d + units * step, std::min(step, kCompassRadius), kCompassRadius);
  // A point level with the centre reads its angle by another formula (as the mouse finds it
  // there); a hair above it reads as the angle stepped to.
  double y = kCompassCentre - d * std::sin(angle);
  if (y == kCompassCentre) y -= 1e-6;
  CompassMouseMove(kCompassCentre + d * std::cos(angle), y);
}

// The first click fixes the position and puts the triangle in place of the marker; the next one
// goes back to following the mouse.
void Plotter::CompassClick() {
  if (!State.CompassLocked) {
    State.CompassLocked = true;
    CurAngle.BackColor = kBoxApplied;
    CurRadius.BackColor = kBoxApplied;
    DrawGrid();
    DrawTriangle();
    FillXY();
    ShowArea();
  } else {
    State.MarkerShown = false;
    // This must come before DrawGrid, which would draw a triangle still flagged as shown.
    EraseTriangle();
    DrawGrid();
    ResetCompass();
    PolarX = {"", kBoxPending};
    PolarY = {"", kBoxPending};
  }
}

// ---- The plot area ----------------------------------------------------------------------------

void Plotter::PlotAreaMouseDown(double x, double y) {
  CommitPosition(x, y);
  FillXY();
}

void Plotter::PlotAreaMouseMove(double, double) {
  if (!State.TriangleShown && State.MarkerShown) HideMarker();
}

// The point is in plot-area twips. The texts are written before the drawing because DrawTriangle
// and ShowArea read them. X and Y are not filled here: PlotAreaMouseDown does that afterwards,
// while ApplyRectangular leaves them as typed.
void Plotter::CommitPosition(double x, double y) {
  if (State.MarkerShown) HideMarker();
  PolarPoint p = PlotToPolar(x, y, PlotOrigin(), UnitLength(), unit_);
  State.TriangleShown = false;
  CurAngle.Text = Spaced(p.Angle);
  CurRadius.Text = Spaced(p.Radius);
  DrawPointer(p.Angle);
  DrawArrow(p.Angle);
  State.CompassLocked = true;
  CurAngle.BackColor = kBoxApplied;
  CurRadius.BackColor = kBoxApplied;
  DrawGrid();
  DrawTriangle();
  ShowArea();
}

// Shows the typed angle and radius with the marker instead of the triangle. The grid is drawn
// first, since it would wipe the marker.
void Plotter::ApplyPolar() {
  State.CompassLocked = true;
  CurAngle.BackColor = kBoxApplied;
  CurRadius.BackColor = kBoxApplied;
  EraseTriangle();
  DrawGrid();
  ShowMarker();
  double angle = TypedAngle();
  DrawPointer(angle);
  DrawArrow(angle);
}

// The typed X and Y become a plot-area point and take the same path as a mouse click. With the
// origin at (1500, 1500) and 100 twips a unit, X 3 and Y 2 commit (1800, 1700), since Y grows
// downwards.
void Plotter::ApplyRectangular(TextBoxState& self, TextBoxState& other) {
  self.BackColor = kBoxApplied;
  if (other.Text.empty()) other.Text = "0";
  PlotPoint o = PlotOrigin();
  double k = UnitLength();
  CommitPosition(o.x + ReadNumber(PolarX.Text) * k, o.y + ReadNumber(PolarY.Text) * k);
}

// The caller sets Xor mode first, because the same two lines serve to draw and to erase.
void Plotter::DrawMarkerAt(PlotPoint c) {
  plotArea_.Line(c.x - kMarkerArm, c.y, c.x + kMarkerArm, c.y, kMarkerColor);
  plotArea_.Line(c.x, c.y - kMarkerArm, c.x, c.y + kMarkerArm, kMarkerColor);
}

void Plotter::ShowMarker() {
  plotArea_.SetDrawMode(DrawMode::Xor);
  const PlotPoint shift{double(XSlide), double(YSlide)};
  // MarkerPos leaves the slides out, and they are added at each drawing. A slide change must
  // therefore come with a redraw of the grid, as in SlideChanged, or this would miss the old
  // cross.
  if (State.MarkerShown) DrawMarkerAt({State.MarkerPos.x + shift.x, State.MarkerPos.y + shift.y});
  double R = TypedRadius() * State.MagFactor * State.UnitScale;
  double b = ScreenAngle(TypedAngle(), unit_);
  State.MarkerPos = {R * std::sin(b) + kPlotCentre, R * std::cos(b) + kPlotCentre};
  // Written as a negation so that a NaN, which fails each comparison, is turned away as well. At
  // 100 twips a unit and magnification 1, a radius of 400 to the right gives about 41500 and is
  // refused, with the old marker already erased.
  if (!(std::fabs(State.MarkerPos.x) <= kDrawingRange &&
        std::fabs(State.MarkerPos.y) <= kDrawingRange)) {
    plotArea_.SetDrawMode(DrawMode::Copy);
    Say(host_, kOutOfRangeMessage);
    State.MarkerShown = false;
    FillXY();
    return;
  }
  DrawMarkerAt({State.MarkerPos.x + shift.x, State.MarkerPos.y + shift.y});
  plotArea_.SetDrawMode(DrawMode::Copy);
  State.MarkerShown = true;
  FillXY();
}

void Plotter::HideMarker() {
  if (!State.MarkerShown) return;
  plotArea_.SetDrawMode(DrawMode::Xor);
  DrawMarkerAt({State.MarkerPos.x + XSlide, State.MarkerPos.y + YSlide});
  plotArea_.SetDrawMode(DrawMode::Copy);
  State.MarkerShown = false;
}

void Plotter::FillXY() {
  RectPoint xy = PolarToXY(TypedAngle(), TypedRadius(), unit_);
  PolarX = {Plain(xy.X), kBoxApplied};
  PolarY = {Plain(xy.Y), kBoxApplied};
}

void Plotter::EraseTriangle() {
  State.TriangleShown = false;
  // A caption never shows a value the plotter no longer holds.
  TriArea = kNoAreaCaption;
}

void Plotter::ShowArea() {
  double r = TypedRadius();
  double b = ScreenAngle(TypedAngle(), unit_);
  // The legs are in measurement units and not cut to two decimals, so magnification does not
  // change the area: legs of 3 and 4 give 6.
  double area = std::fabs(r * std::sin(b)) * std::fabs(r * std::cos(b)) / 2;
  TriArea = "Area of triangle:  " + Plain(area) + " units";
}

// ---- The triangle -----------------------------------------------------------------------------

void Plotter::SetStandby(bool lit) {
  Standby = lit ? LabelLook{Rgb(0, 255, 0), Rgb(0, 64, 0)} : LabelLook{0, 0};
  if (StandbyChanged) StandbyChanged();
}

void Plotter::PutText(const std::string& s, double x, double y, Color c) {
  plotArea_.SetForeColor(c);
  plotArea_.CurrentX = x;
  plotArea_.CurrentY = y;
  plotArea_.Print(s);
}

// The triangle as it lies on the plot area: O the origin, P the committed point and F the foot
// of P on the horizontal axis. Lengths are plot-area twips unless they say units.
struct Plotter::TriangleSketch {
  enum class Height { Above, Below, Level };  // P against the horizontal axis through O
  enum class Side { Left, Right, Plumb };     // P against the vertical axis through O

  double angle = 0;       // as typed, in the calculator's angle unit
  double radius = 0;      // as typed, in measurement units
  double unitLength = 0;  // twips per measurement unit at the current scale and magnification
  PlotPoint origin;       // O
  PlotPoint point;        // P
  double legX = 0;        // |OF|
  double legY = 0;        // |FP|
  double unitsX = 0;      // P's coordinates in measurement units, cut to two decimals
  double unitsY = 0;
  double gap = 0;  // half a unit: the space between a label and the corner it names
  Height height = Height::Level;
  Side side = Side::Plumb;
};

// Places the typed point against the axes, draws the three sides and lets the current label style
// write the texts. It clears nothing, so an older triangle has to be removed with DrawGrid
// beforehand.
void Plotter::DrawTriangle() {
  SetStandby(true);
  plotArea_.SetDrawMode(DrawMode::Copy);
  FontSettings font = plotArea_.Font();
  // Text grows with the view but never falls below size 6: factor 2.5 gives 15, factor 0.5 gives
  // 6. The font is set before labelling because the label methods measure their texts with it.
  font.size = std::max(6.0, Int(State.MagFactor * 6));
  plotArea_.SetFont(font);

  TriangleSketch t;
  t.angle = TypedAngle();
  t.radius = TypedRadius();
  t.unitLength = UnitLength();
  const double screenAngle = ScreenAngle(t.angle, unit_);
  const double length = t.radius * t.unitLength;
  t.origin = PlotOrigin();
  t.point = {t.origin.x + length * std::sin(screenAngle),
             t.origin.y + length * std::cos(screenAngle)};
  t.legX = std::fabs(length * std::sin(screenAngle));
  t.legY = std::fabs(length * std::cos(screenAngle));
  t.unitsX = Cut2(t.radius * std::sin(screenAngle));
  t.unitsY = Cut2(t.radius * std::cos(screenAngle));
  t.gap = t.unitLength / 2;
  using Height = TriangleSketch::Height;
  using Side = TriangleSketch::Side;
  // y grows downwards, so a smaller y means above the axis.
  t.height = t.point.y < t.origin.y   ? Height::Above
             : t.point.y > t.origin.y ? Height::Below
                                      : Height::Level;
  t.side = t.point.x < t.origin.x ? Side::Left : t.point.x > t.origin.x ? Side::Right : Side::Plumb;

  // At length 0 the corners coincide and there are no sides to draw; the labels are still written.
  if (length != 0) {
    const PlotPoint o = t.origin, p = t.point;
    plotArea_.Pixel(o.x, o.y, kWhite);
    plotArea_.Line(o.x, o.y, p.x, p.y, kHypotenuseColor);
    plotArea_.Line(p.x, p.y, p.x, o.y, kVerticalLegColor);
    plotArea_.Line(p.x, o.y, o.x, o.y, kHorizontalLegColor);
  }
  switch (State.PlotMode) {
    case PlotStyle::Coordinates:
      LabelCoordinates(t);
      break;
    case PlotStyle::Distances:
      LabelDistances(t);
      break;
    case PlotStyle::Angles:
      LabelAngles(t);
      break;
  }

  SetStandby(false);
  State.TriangleShown = true;
}

// (0, 0) beside O on the side away from P, (x, 0) beside F, (x, y) above or below P.
void Plotter::LabelCoordinates(const TriangleSketch& t) {
  using Height = TriangleSketch::Height;
  using Side = TriangleSketch::Side;
  const PlotPoint o = t.origin, p = t.point;
  const std::string atO = "(0, 0)";
  const std::string atFoot = "(" + Plain(t.unitsX) + ", 0)";
  const std::string atPoint = "(" + Plain(t.unitsX) + ", " + Plain(t.unitsY) + ")";
  const double belowAxis = o.y + t.gap;
  const double aboveAxis = o.y - 1.5 * plotArea_.TextHeight(atO);

  PutText(atO, t.side == Side::Right ? o.x - plotArea_.TextWidth(atO) - t.gap : o.x + t.gap,
          t.height == Height::Below ? aboveAxis : belowAxis, kWhite);
  // On the vertical axis F falls on O, which already has its label.
  if (t.side != Side::Plumb) {
    const double x = t.side == Side::Left ? p.x - plotArea_.TextWidth(atFoot) - t.gap : p.x + t.gap;
    // For a point on the horizontal axis this label goes above the axis while the one at O goes
    // below, which keeps the two apart.
    const double y = t.height == Height::Level   ? p.y - 1.5 * plotArea_.TextHeight(atFoot)
                     : t.height == Height::Below ? aboveAxis
                                                 : belowAxis;
    PutText(atFoot, x, y, kWhite);
  }
  // On the horizontal axis P is its own foot, so a third label would repeat one already written.
  if (t.height != Height::Level) {
    const double y = t.height == Height::Above ? p.y - 1.5 * plotArea_.TextHeight(atPoint)
                                               : p.y + 0.5 * plotArea_.TextHeight(atPoint);
    PutText(atPoint, p.x - plotArea_.TextWidth(atPoint) / 2, y, kWhite);
  }
}

// The length of each side, written beside the middle of the side.
void Plotter::LabelDistances(const TriangleSketch& t) {
  using Height = TriangleSketch::Height;
  using Side = TriangleSketch::Side;
  const PlotPoint o = t.origin;
  const std::string hypotenuse = Plain(Cut2(t.radius));
  const std::string vertical = Plain(std::fabs(t.unitsY));
  const std::string horizontal = Plain(std::fabs(t.unitsX));
  auto width = [this](const std::string& s) { return plotArea_.TextWidth(s); };

  // Here the triangle is a single line, so one length is enough; when P falls on O that length is
  // 0.
  if (t.height == Height::Level) {
    if (t.side == Side::Left)
      PutText(hypotenuse, o.x - width(hypotenuse) - t.gap,
              o.y - 1.5 * plotArea_.TextHeight(hypotenuse), kDistanceHypotenuse);
    if (t.side == Side::Right) PutText(hypotenuse, o.x + t.gap, o.y + t.gap, kDistanceHypotenuse);
    if (t.side == Side::Plumb) PutText("0", o.x + t.gap, o.y + t.gap, kDistanceHypotenuse);
    return;
  }
  const double middleY = t.height == Height::Above ? o.y - t.legY / 2 : o.y + t.legY / 2;
  // The horizontal leg has no length here, so the hypotenuse and the vertical leg are the same
  // line and get one label.
  if (t.side == Side::Plumb) {
    const double x = t.height == Height::Above ? o.x + t.gap : o.x - width(hypotenuse) - t.gap;
    PutText(hypotenuse, x, middleY, kDistanceHypotenuse);
    return;
  }
  const double horizontalY =
      t.height == Height::Above ? o.y + t.gap : o.y - 1.5 * plotArea_.TextHeight(horizontal);
  // Each label stands outside the triangle: the hypotenuse's towards the vertical axis, the
  // vertical leg's beyond P, and the horizontal leg's across the axis from P.
  if (t.side == Side::Left) {
    PutText(hypotenuse, o.x - t.legX / 2 + t.gap, middleY, kDistanceHypotenuse);
    PutText(vertical, o.x - t.legX - width(vertical) - t.gap, middleY, kDistanceVertical);
    PutText(horizontal, o.x - t.legX / 2 - width(horizontal) / 2, horizontalY, kDistanceHorizontal);
  } else {
    PutText(hypotenuse, o.x + t.legX / 2 - width(hypotenuse) - t.gap, middleY, kDistanceHypotenuse);
    PutText(vertical, o.x + t.legX + t.gap, middleY, kDistanceVertical);
    PutText(horizontal, o.x + t.legX / 2 - width(horizontal) / 2, horizontalY, kDistanceHorizontal);
  }
}

// The interior angles at O and at P with their arcs, and the right-angle mark at F. A triangle
// lying on an axis has no angles to show.
void Plotter::LabelAngles(const TriangleSketch& t) {
  using Height = TriangleSketch::Height;
  using Side = TriangleSketch::Side;
  if (t.height == Height::Level || t.side == Side::Plumb) return;
  const PlotPoint o = t.origin, p = t.point;
  const bool above = t.height == Height::Above, right = t.side == Side::Right;
  const double turn = unit_.FullTurn();
  // A typed negative angle reduces to a negative one; counted within the turn, so that the
  // interior angles come out between 0 and a quarter turn as for any other angle.
  double reduced = ReduceAngle(t.angle, turn);
  if (reduced < 0) reduced += turn;
  // Measures from the nearer half of the horizontal axis. In degrees, 30, 150, 210 and 330 all
  // give 30 at O, which leaves 60 at P.
  const double atO = above ? (right ? reduced : turn / 2 - reduced)
                           : (right ? turn - reduced : reduced - turn / 2);
  const std::string atOText = Plain(Cut2(atO)) + kDegreeSign;
  const std::string atPText = Plain(Cut2(turn / 4 - atO)) + kDegreeSign;

  // The arcs follow the drawn triangle: at O between the legs to F and to P, at P between the
  // legs to F and to O.
  constexpr double pi = std::numbers::pi;
  // Taken from the drawn legs, this is in radians whichever unit the angle was typed in.
  const double screenAtO = std::atan2(t.legY, t.legX);
  const double arcRadius = 1.5 * t.unitLength;
  double oStart, oEnd, pStart, pEnd;
  // In the upper right case P sees O in the direction pi + screenAtO and F straight down at 1.5 *
  // pi. The other cases are its mirror images, each with the start kept below the end.
  if (above && right) {
    oStart = 0, oEnd = screenAtO, pStart = pi + screenAtO, pEnd = 1.5 * pi;
  } else if (above) {
    oStart = pi - screenAtO, oEnd = pi, pStart = 1.5 * pi, pEnd = 2 * pi - screenAtO;
  } else if (!right) {
    oStart = pi, oEnd = pi + screenAtO, pStart = screenAtO, pEnd = pi / 2;
  } else {
    oStart = 2 * pi - screenAtO, oEnd = 2 * pi, pStart = pi / 2, pEnd = pi - screenAtO;
  }
  plotArea_.Arc(o.x, o.y, arcRadius, oStart, oEnd, kAngleColor);
  plotArea_.Arc(p.x, p.y, arcRadius, pStart, pEnd, kAngleColor);

  // The mark is a square one unit wide inside the triangle, with F as a corner; the legs
  // themselves form its other two sides.
  const double markY = above ? o.y - t.unitLength : o.y + t.unitLength;
  const double markX = right ? p.x - t.unitLength : p.x + t.unitLength;
  plotArea_.Line(p.x, markY, markX, markY, kAngleColor);
  plotArea_.Line(markX, markY, markX, o.y, kAngleColor);

  const double oHeight = plotArea_.TextHeight(atOText);
  const double pHeight = plotArea_.TextHeight(atPText);
  const double oWidth = plotArea_.TextWidth(atOText);
  const double pWidth = plotArea_.TextWidth(atPText);
  // The angle at P goes inside its arc when the vertical leg has room for it.
  const bool inside = pHeight <= 0.2 * t.legY;
  const double h = t.gap, m = arcRadius;
  // Without room inside, the label at P moves beyond P, above an upper triangle and below a lower
  // one. A text 120 twips high fits from a leg of 600 twips.
  if (above && !right) {
    PutText(atOText, o.x - m - oWidth, o.y - 1.5 * oHeight, kAngleColor);
    PutText(atPText, p.x + h, inside ? p.y + m + pHeight / 2 : p.y - 1.5 * pHeight, kAngleColor);
  } else if (above) {
    PutText(atOText, o.x + m + h, o.y - 1.5 * oHeight, kAngleColor);
    PutText(atPText, p.x - pWidth - h, inside ? p.y + m + pHeight / 2 : p.y - 1.5 * pHeight,
            kAngleColor);
  } else if (!right) {
    PutText(atOText, o.x - m - oWidth - h, o.y + h, kAngleColor);
    PutText(atPText, p.x + h, inside ? p.y - m - 1.5 * pHeight : p.y + h, kAngleColor);
  } else {
    PutText(atOText, o.x + m + h, o.y + h, kAngleColor);
    PutText(atPText, p.x - pWidth - h, inside ? p.y - m - h : p.y + h, kAngleColor);
  }
}

// ---- Label style and the command strip --------------------------------------------------------

void Plotter::PlotTypeClick(int index) {
  // The index serves both as the PlotStyle value and as the row of kPlotTypeLooks, so a number
  // outside 0 to 2 is ignored.
  if (index < 0 || index > 2) return;
  State.PlotMode = static_cast<PlotStyle>(index);
  PlotTypeLook = kPlotTypeLooks[static_cast<std::size_t>(index)];
  if (State.TriangleShown) {
    DrawGrid();
    DrawTriangle();
  }
}

// The triangle goes first, since DrawGrid would draw it again. Both mute flags are up while the
// controls return to their starting values, so that a change handler does not draw with some of
// them reset and others not.
void Plotter::PlotResetClick() {
  EraseTriangle();
  State.MuteSliders = true;
  State.MuteMagnification = true;
  Magnification = 10;
  State.MagFactor = 1.0;
  State.UnitScale = 100;
  XSlide = 0;
  YSlide = 0;
  State.MuteSliders = false;
  State.MuteMagnification = false;
  DrawGrid();
  ResetCompass();
  PolarX = {"", kBoxPending};
  PolarY = {"", kBoxPending};
  DrawRulers();
  // Every caption showing a value Reset changed shows the new one: the view's offsets and
  // magnification (the area went with the triangle).
  CenterMark = Spaced(XSlide) + " /" + Spaced(YSlide);
  Magnific = "Magnification: " + Spaced(State.MagFactor);
}

void Plotter::PlotSaveClick() {
  FileDialogSettings settings;
  settings.Title = "Save Bitmap";
  settings.Filter = kPictureSaveFilter;
  settings.DefaultExt = "bmp";
  settings.FilterIndex = 1;
  std::string path = host_.AskSaveFile(settings);
  // An empty path means no file was chosen; nothing is written and no message appears.
  if (path.empty()) return;
  // Written as the data files are, so that a failed save leaves an older file whole and can say
  // why it failed.
  std::string error;
  if (WritePictureAtomic(path, plotArea_, PictureFormatOf(path), error)) return;
  Say(host_, "The picture cannot be saved as " + FileName(path) + ":\r\n" + error);
}

void Plotter::CutterClick() {
  host_.SetClipboardPicture(plotArea_);
}

void Plotter::PrntClick() {
  host_.PrintWindow(WindowId::Plotter);
}

void Plotter::FlipPanelClick() {
  // Nothing is torn down here: the panel is shown and the flag raised, with State left as it is.
  host_.ShowWindow(WindowId::Panel);
  Unloaded = true;
}

}  // namespace qrv
