// The plotter's coordinate systems: plot-area and compass positions in twips (y down), polar
// coordinates with angles counter-clockwise as seen on the screen, and rectangular coordinates
// in measurement units with Y growing downwards.
#pragma once

#include "plotter/angle_unit.h"

namespace qrv {

struct PlotPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PlotPoint&) const = default;
};

struct PolarPoint {
  double Angle = 0;
  double Radius = 0;
};

struct RectPoint {
  double X = 0;
  double Y = 0;
};

// The centre of the compass disc and its usable radius, in compass twips.
inline constexpr double kCompassCentre = 2000;
inline constexpr double kCompassRadius = 2000;
// The middle of the 3000 x 3000 plot area.
inline constexpr double kPlotCentre = 1500;

// Keeps an angle within one turn at two decimals: (round(100 x) mod round(100 turn)) / 100,
// rounding half to even and keeping the sign of the dividend.
double ReduceAngle(double x, double fullTurn);

// The screen angle used for positions: a quarter turn ahead of the plot angle, in radians, so
// that sine gives the x offset and cosine the y offset.
double ScreenAngle(double angle, const AngleUnit& unit);

PlotPoint PolarToPlot(double angle, double radius, PlotPoint origin, double unitLength,
                      const AngleUnit& unit);
// Cut to two decimals towards minus infinity.
RectPoint PolarToXY(double angle, double radius, const AngleUnit& unit);
PolarPoint PlotToPolar(double x, double y, PlotPoint origin, double unitLength,
                       const AngleUnit& unit);
PolarPoint CompassToPolar(double x, double y, int unitScale, const AngleUnit& unit);

}  // namespace qrv
