// The desktop's way of writing numbers, for the reader of pasted numbers.
#pragma once

#include <QLocale>

#include "base/pasted_number.h"

namespace qrv::shell {

// The decimal and grouping separators of a locale (the desktop's when none is given).
NumberConventions NumberConventionsOf(const QLocale& locale = QLocale::system());

}  // namespace qrv::shell
