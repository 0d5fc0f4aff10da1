// What the print module (modules/quorvance-print.so beside the window program) gives the window: the
// printer code and Qt's print support are loaded only when the user first prints, not at start.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "base/host.h"

namespace qrv::shell {

// The module's functions, looked up by these names. `pdf` is the file to write, or empty for the
// default printer; `faces` holds the installed family of each item's face.
extern "C" {
using PrinterInstalledFunction = bool (*)();
using PrintItemsFunction = bool (*)(const QString& pdf, const std::vector<PrintItem>& items,
                                    const std::vector<QString>& faces);
using PrintImageFunction = bool (*)(const QString& pdf, const QImage& image);
}
inline constexpr const char* kPrinterInstalledName = "QrvPrinterInstalled";
inline constexpr const char* kPrintItemsName = "QrvPrintItems";
inline constexpr const char* kPrintImageName = "QrvPrintImage";
inline constexpr const char* kPrintModuleFile = "quorvance-print.so";

}  // namespace qrv::shell
