#include "shell/number_locale.h"

namespace qrv::shell {

NumberConventions NumberConventionsOf(const QLocale& locale) {
  NumberConventions c;
  c.Decimal = locale.decimalPoint().toStdString();
  c.Group = locale.groupSeparator().toStdString();
  // A locale that would read one mark both ways keeps the C meaning of the point.
  if (c.Decimal.empty() || c.Decimal == c.Group) c = kCConventions;
  return c;
}

}  // namespace qrv::shell
