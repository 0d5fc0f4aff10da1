// Printing on the default printer. Without an installed printer the user is told so (through the
// message dialog) and offered a PDF file instead; printing never waits on a missing printer.
// The printing itself is in the print module, loaded on the first print (toolkit/modules.h).
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "base/host.h"

namespace qrv::shell {

// True when the system has a default printer. Tests replace the probe.
bool PrinterInstalled();
void SetPrinterProbe(std::function<bool()> probe);  // an empty function restores the real one

// The texts of the no-printer question.
inline constexpr const char* kNoPrinterMessage =
    "No printer is installed.\r\nWrite the page to a PDF file instead?";

// One page of text items at positions in inches. False when nothing was printed.
bool PrintItems(Host& host, const std::vector<PrintItem>& items);
// One page with a picture (a window's image) at the top left, at its screen size.
bool PrintImage(Host& host, const QImage& image);

}  // namespace qrv::shell
