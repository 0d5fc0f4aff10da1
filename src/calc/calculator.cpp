#include "calc/calculator.h"

namespace qrv {

Calculator::Calculator() {
  KeyEnabled.fill(true);
}

}  // namespace qrv
