// Pressing token sequences on a calculator, as the keys command does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/calculator.h"
#include "calc/key_tokens.h"

namespace qrv::test {

// Presses the blank-separated tokens of `line` on `calc`.
inline void Press(Calculator& calc, const std::string& line) {
  const std::string_view unknown = PressLine(calc, line);
  ASSERT_TRUE(unknown.empty()) << "unknown token " << unknown;
}

// The readout after pressing `line` on a started calculator.
inline std::string Display(const std::string& line) {
  Calculator calc;
  calc.Start();
  Press(calc, line);
  return calc.LastReadoutText;
}

}  // namespace qrv::test
