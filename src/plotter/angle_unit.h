// The plotter never owns the angle unit: it reads the calculator's three shared values each time
// it needs them, so a unit change on the main window is seen at the next use.
#pragma once

namespace qrv {

// The program's value of pi, eight significant digits, as the calculator uses it.
inline constexpr double kPlotterPi = 3.1415927;

class AngleUnit {
 public:
  virtual ~AngleUnit() = default;
  virtual double FullTurn() const = 0;  // a full turn in the unit
  virtual double ToRad() const = 0;     // unit -> radians
  virtual double FromRad() const = 0;   // radians -> unit
};

// A unit held by value, for the command line and the tests.
class FixedAngleUnit final : public AngleUnit {
 public:
  FixedAngleUnit(double fullTurn, double toRad, double fromRad)
      : fullTurn_(fullTurn), toRad_(toRad), fromRad_(fromRad) {}
  static FixedAngleUnit Degrees() { return {360, kPlotterPi / 180, 180 / kPlotterPi}; }
  static FixedAngleUnit Gradians() { return {400, kPlotterPi / 200, 200 / kPlotterPi}; }
  static FixedAngleUnit Radians() { return {2 * kPlotterPi, 1, 1}; }

  double FullTurn() const override { return fullTurn_; }
  double ToRad() const override { return toRad_; }
  double FromRad() const override { return fromRad_; }

 private:
  double fullTurn_, toRad_, fromRad_;
};

// Reads the values of an object with public members FullTurn, ToRad and FromRad (the
// calculator state) at each call.
template <class Calc>
class SharedAngleUnit final : public AngleUnit {
 public:
  explicit SharedAngleUnit(const Calc& calc) : calc_(calc) {}
  double FullTurn() const override { return static_cast<double>(calc_.FullTurn); }
  double ToRad() const override { return static_cast<double>(calc_.ToRad); }
  double FromRad() const override { return static_cast<double>(calc_.FromRad); }

 private:
  const Calc& calc_;
};

}  // namespace qrv
