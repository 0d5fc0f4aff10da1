// A two-axis range the window tests fill their data windows with.
#pragma once

#include "formulas/panel.h"

namespace qrv::test {

// "Parabolic Function", coefficient 1, Variable 0..12 along x, Exponent 0..22 along y.
inline void ChooseParabolicOverBothAxes(Panel& panel) {
  panel.CalcListIndex = 8;
  panel.CalcListClick();
  panel.Calc.Bay.SetParam(0, "1");
  panel.Calc.Bay.SetParamTo(1, "12");
  panel.AxisSelectMouseDown(1, kLeftButton);
  panel.Calc.Bay.SetParamTo(2, "22");
  panel.AxisSelectMouseDown(2, kRightButton);
}

}  // namespace qrv::test
