// The calculator's part of the kept settings: notation, number base, angle unit, the money
// format and the dimmed display, as "calculator/..." values.
#pragma once

#include "base/kept_settings.h"

namespace qrv {

class Calculator;

// notation=ALG|RPN, base=16|10|8|2, angle=deg|grad|rad, money=on|off, dim=on|off.
SettingValues CalcSettingsOf(const Calculator& calc);

// Every calculator value present is one of those above (absent ones are fine).
bool ValidCalcSettings(const SettingValues& values);

// Sets the calculator as the values say, each through the control a user would click; what
// is absent stays as it is.
void ApplyCalcSettings(Calculator& calc, const SettingValues& values);

}  // namespace qrv
