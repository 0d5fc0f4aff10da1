#include "plotter/plot_geometry.h"

#include <cmath>

#include "base/numeric.h"

namespace qrv {

namespace {

// (round(a) mod round(b)) / 100 with the classic integer rules; far beyond the 32-bit range the
// same rules are applied in floating point so that a huge typed angle still plots.
double HundredthsMod(double a, double b) {
  auto ia = RoundInt32(a);
  auto ib = RoundInt32(b);
  if (ia && ib && *ib != 0) return *ModSigned(*ia, *ib) / 100.0;
  double ra = std::nearbyint(a), rb = std::nearbyint(b);
  if (!std::isfinite(ra) || !std::isfinite(rb) || rb == 0) return 0;
  return std::fmod(ra, rb) / 100.0;
}

}  // namespace

double ReduceAngle(double x, double fullTurn) {
  return HundredthsMod(100 * x, 100 * fullTurn);
}

double ScreenAngle(double angle, const AngleUnit& unit) {
  return ReduceAngle(angle + unit.FullTurn() / 4, unit.FullTurn()) * unit.ToRad();
}

PlotPoint PolarToPlot(double angle, double radius, PlotPoint origin, double unitLength,
                      const AngleUnit& unit) {
  double b = ScreenAngle(angle, unit);
  return {origin.x + radius * unitLength * std::sin(b),
          origin.y + radius * unitLength * std::cos(b)};
}

RectPoint PolarToXY(double angle, double radius, const AngleUnit& unit) {
  double b = ScreenAngle(angle, unit);
  return {Int(radius * std::sin(b) * 100) / 100, Int(radius * std::cos(b) * 100) / 100};
}

PolarPoint PlotToPolar(double x, double y, PlotPoint origin, double unitLength,
                       const AngleUnit& unit) {
  const double turn = unit.FullTurn();
  double dx = x - origin.x, dy = y - origin.y;
  PolarPoint p;
  p.Radius = std::sqrt(dx * dx + dy * dy) / unitLength;
  double t;
  if (dy != 0) {
    t = std::atan(dx / dy) * unit.FromRad() + turn / 2;
  } else {
    // On the horizontal line the quotient dx / dy is infinite: its arc tangent is a quarter
    // turn towards dx, so a click on the axis reads exactly 0 to the right and half a turn to
    // the left (atan of dx in twips would leave them a tenth of a degree off).
    const double quarter = dx > 0 ? turn / 4 : dx < 0 ? -turn / 4 : 0;
    t = std::fabs(quarter - turn / 2);
  }
  if (dy <= 0) {
    p.Angle = HundredthsMod(100 * t - 100 * turn / 4, 100 * turn);
  } else {
    p.Angle = HundredthsMod(100 * t + 100 * turn / 4, 100 * turn);
  }
  return p;
}

PolarPoint CompassToPolar(double x, double y, int unitScale, const AngleUnit& unit) {
  const double turn = unit.FullTurn();
  PolarPoint p;
  double d = std::sqrt((kCompassCentre - x) * (kCompassCentre - x) +
                       (kCompassCentre - y) * (kCompassCentre - y));
  p.Radius = d / unitScale;
  double dx = x - kCompassCentre, dy = y - kCompassCentre;
  double t =
      (y != kCompassCentre) ? std::atan(dx / dy) * unit.FromRad() : std::atan(dx) * unit.FromRad();
  if (dy < 0) {
    p.Angle = HundredthsMod(100 * t + 100 * turn / 4, 100 * turn);
  } else {
    p.Angle = HundredthsMod(100 * t + 100 * turn * 0.75, 100 * turn);
  }
  return p;
}

}  // namespace qrv
