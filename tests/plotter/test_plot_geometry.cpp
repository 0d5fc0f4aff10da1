#include <gtest/gtest.h>

#include <cmath>

#include "plotter/plot_geometry.h"

namespace qrv {
namespace {

const FixedAngleUnit kDeg = FixedAngleUnit::Degrees();
const FixedAngleUnit kGrad = FixedAngleUnit::Gradians();
const FixedAngleUnit kRad = FixedAngleUnit::Radians();

TEST(ReduceAngle, KeepsTwoDecimalsWithinATurnAndTheSignOfTheDividend) {
  EXPECT_DOUBLE_EQ(ReduceAngle(450, 360), 90);
  EXPECT_DOUBLE_EQ(ReduceAngle(-90, 360), -90);
  EXPECT_DOUBLE_EQ(ReduceAngle(-450, 360), -90);
  EXPECT_DOUBLE_EQ(ReduceAngle(360, 360), 0);
  EXPECT_DOUBLE_EQ(ReduceAngle(500, 400), 100);
  // Half a hundredth goes to the even neighbour.
  EXPECT_DOUBLE_EQ(ReduceAngle(0.125, 360), 0.12);
  EXPECT_DOUBLE_EQ(ReduceAngle(0.375, 360), 0.38);
  // A turn in radians is 6.28 to two decimals, so 6.3 reduces to 0.02.
  EXPECT_NEAR(ReduceAngle(6.3, 2 * kPlotterPi), 0.02, 1e-12);
  // Far beyond the 32-bit range the same rule still gives an angle within the turn.
  EXPECT_DOUBLE_EQ(ReduceAngle(360e10 + 90, 360), 90);
}

struct PlotCase {
  const char* name;
  double dx, dy;
  const AngleUnit* unit;
  double angle, radius;
};

TEST(PlotToPolar, ClicksAroundTheOrigin) {
  const PlotPoint o{1500, 1500};
  const PlotCase cases[] = {
      {"above", 0, -500, &kDeg, 90, 5},
      {"below", 0, 500, &kDeg, 270, 5},
      {"above right", 500, -500, &kDeg, 45, std::sqrt(50.0)},
      {"below left", -300, 400, &kDeg, 233.13, 5},
      {"above in gradians", 0, -500, &kGrad, 100, 5},
      // On the horizontal line the angles are exactly 0 and half a turn, whatever the distance.
      {"right on the axis", 500, 0, &kDeg, 0, 5},
      {"left on the axis", -500, 0, &kDeg, 180, 5},
      {"far left on the axis", -20000, 0, &kDeg, 180, 200},
      {"left on the axis in gradians", -500, 0, &kGrad, 200, 5},
      {"right on the axis in radians", 500, 0, &kRad, 0, 5},
      // The origin itself falls on the upper branch of the horizontal line.
      {"the origin itself", 0, 0, &kDeg, 90, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolarPoint p = PlotToPolar(o.x + c.dx, o.y + c.dy, o, 100, *c.unit);
    EXPECT_NEAR(p.Angle, c.angle, 1e-9);
    EXPECT_NEAR(p.Radius, c.radius, 1e-9);
  }
}

TEST(PlotToPolar, UsesTheUnitLengthAndTheShiftedOrigin) {
  PolarPoint p = PlotToPolar(1000, 2000, {1200, 1600}, 50, kDeg);  // dx -200, dy 400
  EXPECT_NEAR(p.Radius, std::sqrt(200.0 * 200 + 400 * 400) / 50, 1e-12);
  EXPECT_NEAR(p.Angle, 243.43, 1e-9);
}

TEST(CompassToPolar, PointsOnTheDial) {
  const PlotCase cases[] = {
      {"above", 0, -1000, &kDeg, 90, 10},
      {"above in gradians", 0, -1000, &kGrad, 100, 10},
      {"below", 0, 1000, &kDeg, 270, 10},
      {"above right", 1000, -1000, &kDeg, 45, std::sqrt(200.0)},
      {"below right", 1000, 1000, &kDeg, 315, std::sqrt(200.0)},
      // On the horizontal line the lower branch applies (strictly negative dy for the upper).
      {"right on the line", 1000, 0, &kDeg, 359.94, 10},
      {"left on the line", -1000, 0, &kDeg, 180.06, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PolarPoint p = CompassToPolar(2000 + c.dx, 2000 + c.dy, 100, *c.unit);
    EXPECT_NEAR(p.Angle, c.angle, 1e-9);
    EXPECT_NEAR(p.Radius, c.radius, 1e-9);
  }
  EXPECT_NEAR(CompassToPolar(2000, 1000, 50, kDeg).Radius, 20, 1e-12);
}

TEST(PolarToXY, CutsToHundredthsTowardsMinusInfinity) {
  // The eight-digit pi puts 10 cos b a hair below -5.
  RectPoint a = PolarToXY(30, 10, kDeg);
  EXPECT_DOUBLE_EQ(a.X, 8.66);
  EXPECT_DOUBLE_EQ(a.Y, -5.01);
  RectPoint b = PolarToXY(90, 10, kDeg);
  EXPECT_DOUBLE_EQ(b.X, -0.01);
  EXPECT_DOUBLE_EQ(b.Y, -10);
  RectPoint c = PolarToXY(270, 10, kDeg);
  EXPECT_DOUBLE_EQ(c.X, 0);
  EXPECT_DOUBLE_EQ(c.Y, 10);
  RectPoint d = PolarToXY(100, 10, kGrad);
  EXPECT_DOUBLE_EQ(d.X, -0.01);
  EXPECT_DOUBLE_EQ(d.Y, -10);
}

TEST(PolarToPlot, AnglesTurnCounterClockwiseOnTheScreen) {
  PlotPoint p = PolarToPlot(30, 10, {1500, 1500}, 100, kDeg);
  EXPECT_NEAR(p.x, 2366.03, 0.01);
  EXPECT_NEAR(p.y, 1000.00, 0.01);
  PlotPoint q = PolarToPlot(270, 2, {1600, 1400}, 50, kDeg);
  EXPECT_DOUBLE_EQ(q.x, 1600);
  EXPECT_DOUBLE_EQ(q.y, 1500);
  // In radians a quarter turn up is pi/2.
  PlotPoint r = PolarToPlot(kPlotterPi / 2, 1, {1500, 1500}, 100, kRad);
  EXPECT_NEAR(r.x, 1500, 0.5);
  EXPECT_NEAR(r.y, 1400, 0.01);
}

}  // namespace
}  // namespace qrv
