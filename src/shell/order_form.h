// The printed order form of the about window: every line of the page at its place in inches.
// Qt-free; the text widths come from the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::shell {

struct PageMetrics {
  // Width of a text in inches, and the height of one line, for the item's font.
  std::function<double(const PrintItem& item)> Width;
  std::function<double(const PrintItem& item)> LineHeight;
};

std::vector<PrintItem> OrderForm(const PageMetrics& metrics);

}  // namespace qrv::shell
