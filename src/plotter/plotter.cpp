#include "plotter/plotter.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

#include "calc/numeric.h"
#include "formulas/atomic_file.h"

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

constexpr double kMarkerArm = 250;
constexpr double kDrawingRange = 32767;  // the 16-bit drawing range
constexpr int kSlideLimit = 10000;
// The ordinal sign, code 186 of the single-byte character set, serves as the degree sign.
constexpr const char* kDegreeSign = "\xC2\xBA";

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
double Cut2(double x) {
  return Int(x * 100) / 100;
}

int ClampSlide(double v) {
  double c = std::clamp(v, double(-kSlideLimit), double(kSlideLimit));
  return RoundInt32(c).value_or(0);
}

}  // namespace

Plotter::Plotter(const AngleUnit& unit, Host& host, Canvas& plotArea, Canvas& compass,
                 Canvas& scaler)
    : unit_(unit), host_(host), plotArea_(plotArea), compass_(compass), scaler_(scaler) {}

void Plotter::SetPointerFigure(std::vector<double> angle, std::vector<double> radius) {
  std::size_t n = std::min(angle.size(), radius.size());
  angle.resize(n);
  radius.resize(n);
  pointerAngle_ = std::move(angle);
  pointerRadius_ = std::move(radius);
}

std::string Plotter::CompassPictureName(double screenHeightTwips) {
  return screenHeightTwips <= kLowResScreenHeight ? "nc3lo.bmp" : "nc3.bmp";
}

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
  State.MagFactor = 1.0;
  State.PlotMode = 0;
  State.UnitScale = 100;
  ResetCompass();
  DrawGrid();
  DrawRulers();
}

void Plotter::DrawGrid() {
  plotArea_.SetDrawMode(DrawMode::Copy);
  plotArea_.Clear();
  State.MarkerShown = false;
  PlotPoint o = PlotOrigin();
  double step = UnitLength();
  // Closer than a pixel the dots would pile up; keep every k-th line, counted from the axes.
  if (step > 0 && step < TwipsPerPixel) step *= std::ceil(TwipsPerPixel / step);
  if (step > 0) {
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
  for (int i = 0; magnified > 0; ++i) {
    double x = i * magnified;
    if (x > 3000) break;
    scaler_.Line(x, 240, x, 350, kMagnifiedRuler);
  }
  double n = 1440.0 / State.UnitScale;
  IntReg = "1 inch =" + Spaced(n) + " measurement unit" + (n > 1 ? "s" : "");
}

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
  State.CompassCross = {0, 0};
  DrawPointer(0);
  DrawArrow(0);
}

void Plotter::DrawPointer(double angle) {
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

void Plotter::CompassMouseMove(double x, double y) {
  if (State.CompassLocked) return;
  double d = std::hypot(x - kCompassCentre, y - kCompassCentre);
  if (d > kCompassRadius) {
    HideMarker();
    return;
  }
  CurRadius.Text = Spaced(d / State.UnitScale);
  if (!(State.CompassCross == PlotPoint{0, 0})) DrawCompassCross(State.CompassCross);
  double angle = CompassToPolar(x, y, State.UnitScale, unit_).Angle;
  CurAngle.Text = Spaced(angle);
  DrawPointer(angle);
  DrawArrow(angle);
  ShowMarker();
  DrawCompassCross({x, y});
  State.CompassCross = {x, y};
}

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
    State.TriangleShown = false;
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

void Plotter::ApplyPolar() {
  State.CompassLocked = true;
  CurAngle.BackColor = kBoxApplied;
  CurRadius.BackColor = kBoxApplied;
  State.TriangleShown = false;
  DrawGrid();
  ShowMarker();
  double angle = TypedAngle();
  DrawPointer(angle);
  DrawArrow(angle);
}

void Plotter::ApplyRectangular(TextBoxState& self, TextBoxState& other) {
  self.BackColor = kBoxApplied;
  if (other.Text.empty()) other.Text = "0";
  PlotPoint o = PlotOrigin();
  double k = UnitLength();
  CommitPosition(o.x + ReadNumber(PolarX.Text) * k, o.y + ReadNumber(PolarY.Text) * k);
}

void Plotter::DrawMarkerAt(PlotPoint c) {
  plotArea_.Line(c.x - kMarkerArm, c.y, c.x + kMarkerArm, c.y, kMarkerColor);
  plotArea_.Line(c.x, c.y - kMarkerArm, c.x, c.y + kMarkerArm, kMarkerColor);
}

void Plotter::ShowMarker() {
  plotArea_.SetDrawMode(DrawMode::Xor);
  const PlotPoint shift{double(XSlide), double(YSlide)};
  if (State.MarkerShown) DrawMarkerAt({State.MarkerPos.x + shift.x, State.MarkerPos.y + shift.y});
  double R = TypedRadius() * State.MagFactor * State.UnitScale;
  double b = ScreenAngle(TypedAngle(), unit_);
  State.MarkerPos = {R * std::sin(b) + kPlotCentre, R * std::cos(b) + kPlotCentre};
  if (!(std::fabs(State.MarkerPos.x) <= kDrawingRange &&
        std::fabs(State.MarkerPos.y) <= kDrawingRange)) {
    plotArea_.SetDrawMode(DrawMode::Copy);
    host_.Converse(ConvRequest{kOutOfRangeMessage, kMessageCaption, {"OK"}, false});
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

void Plotter::ShowArea() {
  double r = TypedRadius();
  double b = ScreenAngle(TypedAngle(), unit_);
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

void Plotter::DrawTriangle() {
  SetStandby(true);
  Canvas& pa = plotArea_;
  pa.SetDrawMode(DrawMode::Copy);
  FontSettings font = pa.Font();
  font.size = std::max(6.0, Int(State.MagFactor * 6));
  pa.SetFont(font);

  const double turn = unit_.FullTurn();
  const double a = TypedAngle(), r = TypedRadius();
  const double k = UnitLength(), R = r * k;
  const double b = ScreenAngle(a, unit_);
  const PlotPoint o = PlotOrigin();
  const double cx = o.x, cy = o.y;
  const double px = cx + R * std::sin(b), py = cy + R * std::cos(b);
  const double lx = std::fabs(R * std::sin(b)), ly = std::fabs(R * std::cos(b));
  const double h = k / 2, m = 1.5 * k;
  const double X = Cut2(r * std::sin(b)), Y = Cut2(r * std::cos(b));
  auto TW = [&](const std::string& s) { return pa.TextWidth(s); };
  auto TH = [&](const std::string& s) { return pa.TextHeight(s); };

  if (R != 0) {
    pa.Pixel(cx, cy, kWhite);
    pa.Line(cx, cy, px, py, kHypotenuseColor);
    pa.Line(px, py, px, cy, kVerticalLegColor);
    pa.Line(px, cy, cx, cy, kHorizontalLegColor);
  }

  enum { Above, Below, Level } v = py < cy ? Above : py > cy ? Below : Level;
  enum { Left, Right, Plumb } hz = px < cx ? Left : px > cx ? Right : Plumb;

  switch (State.PlotMode) {
    case 0: {
      const std::string s0 = "(0, 0)";
      const std::string s1 = "(" + Plain(X) + ", 0)";
      const std::string s2 = "(" + Plain(X) + ", " + Plain(Y) + ")";
      // s0 sits beside O on the side away from P; s1 beside F; s2 above or below P.
      double s0x = hz == Right ? cx - TW(s0) - h : cx + h;
      double s0y = v == Below ? cy - 1.5 * TH(s0) : cy + h;
      PutText(s0, s0x, s0y, kWhite);
      if (hz != Plumb) {
        double s1x = hz == Left ? px - TW(s1) - h : px + h;
        double s1y = v == Level ? py - 1.5 * TH(s1) : v == Below ? cy - 1.5 * TH(s0) : cy + h;
        PutText(s1, s1x, s1y, kWhite);
      }
      if (v != Level) {
        double s2y = v == Above ? py - 1.5 * TH(s2) : py + 0.5 * TH(s2);
        PutText(s2, px - TW(s2) / 2, s2y, kWhite);
      }
      break;
    }
    case 1: {
      const std::string sh = Plain(Cut2(r));
      const std::string sy = Plain(std::fabs(Y));
      const std::string sx = Plain(std::fabs(X));
      if (v == Level) {
        if (hz == Left) PutText(sh, cx - TW(sh) - h, cy - 1.5 * TH(sh), kDistanceHypotenuse);
        if (hz == Right) PutText(sh, cx + h, cy + h, kDistanceHypotenuse);
        if (hz == Plumb) PutText("0", cx + h, cy + h, kDistanceHypotenuse);
        break;
      }
      const double legY = v == Above ? cy - ly / 2 : cy + ly / 2;
      if (hz == Plumb) {
        PutText(sh, v == Above ? cx + h : cx - TW(sh) - h, legY, kDistanceHypotenuse);
        break;
      }
      const double sxY = v == Above ? cy + h : cy - 1.5 * TH(sx);
      if (hz == Left) {
        PutText(sh, cx - lx / 2 + h, legY, kDistanceHypotenuse);
        PutText(sy, cx - lx - TW(sy) - h, legY, kDistanceVertical);
        PutText(sx, cx - lx / 2 - TW(sx) / 2, sxY, kDistanceHorizontal);
      } else {
        PutText(sh, cx + lx / 2 - TW(sh) - h, legY, kDistanceHypotenuse);
        PutText(sy, cx + lx + h, legY, kDistanceVertical);
        PutText(sx, cx + lx / 2 - TW(sx) / 2, sxY, kDistanceHorizontal);
      }
      break;
    }
    case 2: {
      if (v == Level || hz == Plumb) break;
      // A typed negative angle reduces to a negative one; counted within the turn, so that the
      // interior angles come out between 0 and a quarter turn as for any other angle.
      double t = ReduceAngle(a, turn);
      if (t < 0) t += turn;
      const double phi =
          v == Above ? (hz == Right ? t : turn / 2 - t) : (hz == Left ? t - turn / 2 : turn - t);
      const std::string so = Plain(Cut2(phi)) + kDegreeSign;
      const std::string sp = Plain(Cut2(turn / 4 - phi)) + kDegreeSign;

      // The arcs follow the drawn triangle: at O between the legs to F and to P, at P between
      // the legs to F and to O.
      constexpr double pi = std::numbers::pi;
      const double atO = std::atan2(ly, lx);
      double oStart, oEnd, pStart, pEnd;
      if (v == Above && hz == Right) {
        oStart = 0, oEnd = atO, pStart = pi + atO, pEnd = 1.5 * pi;
      } else if (v == Above) {
        oStart = pi - atO, oEnd = pi, pStart = 1.5 * pi, pEnd = 2 * pi - atO;
      } else if (hz == Left) {
        oStart = pi, oEnd = pi + atO, pStart = atO, pEnd = pi / 2;
      } else {
        oStart = 2 * pi - atO, oEnd = 2 * pi, pStart = pi / 2, pEnd = pi - atO;
      }
      pa.Arc(cx, cy, m, oStart, oEnd, kAngleColor);
      pa.Arc(px, py, m, pStart, pEnd, kAngleColor);

      const double markY = v == Above ? cy - k : cy + k;
      const double markX = hz == Right ? px - k : px + k;
      pa.Line(px, markY, markX, markY, kAngleColor);
      pa.Line(markX, markY, markX, cy, kAngleColor);

      const bool inside = TH(sp) <= 0.2 * ly;
      if (v == Above && hz == Left) {
        PutText(so, cx - m - TW(so), cy - 1.5 * TH(so), kAngleColor);
        PutText(sp, px + h, inside ? py + m + TH(sp) / 2 : py - 1.5 * TH(sp), kAngleColor);
      } else if (v == Above) {
        PutText(so, cx + m + h, cy - 1.5 * TH(so), kAngleColor);
        PutText(sp, px - TW(sp) - h, inside ? py + m + TH(sp) / 2 : py - 1.5 * TH(sp), kAngleColor);
      } else if (hz == Left) {
        PutText(so, cx - m - TW(so) - h, cy + h, kAngleColor);
        PutText(sp, px + h, inside ? py - m - 1.5 * TH(sp) : py + h, kAngleColor);
      } else {
        PutText(so, cx + m + h, cy + h, kAngleColor);
        PutText(sp, px - TW(sp) - h, inside ? py - m - h : py + h, kAngleColor);
      }
      break;
    }
    default:
      break;
  }

  SetStandby(false);
  State.TriangleShown = true;
}

// ---- Label style and the command strip --------------------------------------------------------

void Plotter::PlotTypeClick(int index) {
  if (index < 0 || index > 2) return;
  State.PlotMode = index;
  PlotTypeLook = kPlotTypeLooks[static_cast<std::size_t>(index)];
  if (State.TriangleShown) {
    DrawGrid();
    DrawTriangle();
  }
}

void Plotter::PlotResetClick() {
  State.TriangleShown = false;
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
  // magnification, and no area for a triangle that is gone.
  CenterMark = Spaced(XSlide) + " /" + Spaced(YSlide);
  Magnific = "Magnification: " + Spaced(State.MagFactor);
  TriArea = kNoAreaCaption;
}

void Plotter::PlotSaveClick() {
  FileDialogSettings settings;
  settings.Title = "Save Bitmap";
  settings.Filter = "Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*";
  settings.DefaultExt = "bmp";
  settings.FilterIndex = 1;
  std::string path = host_.AskSaveFile(settings);
  if (path.empty()) return;
  // The picture is encoded aside first and then written as the data files are, so that a failed
  // save leaves an older file whole and can say why it failed.
  static std::atomic<unsigned> scratchCount{0};
  std::error_code ec;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ec) /
      ("qrv-plot-" + std::to_string(getpid()) + "-" + std::to_string(++scratchCount) + ".bmp");
  std::optional<std::string> bytes;
  if (!ec && plotArea_.SaveBitmap(scratch.string())) bytes = ReadWholeFile(scratch.string());
  std::filesystem::remove(scratch, ec);
  std::string error = "the picture could not be encoded as a bitmap";
  if (bytes && WriteFileAtomic(path, *bytes, error)) return;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  host_.Converse(ConvRequest{
      "The picture cannot be saved as " + name + ":\r\n" + error, kMessageCaption, {"OK"}, false});
}

void Plotter::CutterClick() {
  host_.SetClipboardPicture(plotArea_);
}

void Plotter::PrntClick() {
  host_.PrintWindow(WindowId::Plotter);
}

void Plotter::FlipPanelClick() {
  host_.ShowWindow(WindowId::Panel);
  Unloaded = true;
}

}  // namespace qrv
