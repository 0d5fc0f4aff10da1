/*
 * Settles where a page goes, then hands it to the print module. PrintItems and PrintImage both
 * start with Prepare, which gets the loaded module from Module, finds out whether there is a
 * printer and, if there is none, asks the user for a PDF path. The path comes back through the pdf
 * argument, which stays empty for the default printer; a null module means nothing is printed and
 * the caller returns false.
 */
#include "toolkit/printer.h"

#include <string>

#include "toolkit/fonts.h"
#include "toolkit/modules.h"
#include "toolkit/print_module.h"

namespace qrv::shell {

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

struct PrintModule {
  PrinterInstalledFunction Installed = nullptr;
  PrintItemsFunction Items = nullptr;
  PrintImageFunction Image = nullptr;
};

// The module, loaded the first time it is needed and kept; null while it cannot be loaded.
const PrintModule* Module() {
  static PrintModule module;
  // Installed doubles as the mark of a finished load. A failed load leaves it null, so the next
  // call tries again.
  if (module.Installed) return &module;
  void* found[3];
  if (!LoadModule(kPrintModuleFile, {kPrinterInstalledName, kPrintItemsName, kPrintImageName},
                  found))
    return nullptr;
  // The indexes follow the order of the names passed to LoadModule.
  module.Items = reinterpret_cast<PrintItemsFunction>(found[1]);
  module.Image = reinterpret_cast<PrintImageFunction>(found[2]);
  module.Installed = reinterpret_cast<PrinterInstalledFunction>(found[0]);
  return &module;
}

// Where the page goes: the default printer (an empty name), or a PDF file the user chose
// instead; nullptr when nothing is to be printed.
const PrintModule* Prepare(Host& host, QString& pdf) {
  const PrintModule* module = Module();
  if (!module) {
    Say(host, "Printing is not available: the print module modules/" +
                  std::string(kPrintModuleFile) + " is missing beside the program.");
    return nullptr;
  }
  // A set probe answers in place of the module, yet the module has to load first, since it does
  // the printing.
  if (Probe() ? Probe()() : module->Installed()) return module;
  if (Say(host, kNoPrinterMessage, {"Yes", "No"}).Choice != 0) return nullptr;
  FileDialogSettings settings;
  settings.Title = "Write PDF";
  settings.Filter = "PDF Files (*.pdf)|*.pdf";
  settings.DefaultExt = "pdf";
  settings.InitialName = "quorvance.pdf";
  const std::string path = host.AskSaveFile(settings);
  if (path.empty()) return nullptr;
  pdf = QString::fromStdString(path);
  return module;
}
}  // namespace

bool PrinterInstalled() {
  if (Probe()) return Probe()();
  const PrintModule* module = Module();
  return module && module->Installed();
}

void SetPrinterProbe(std::function<bool()> probe) {
  Probe() = std::move(probe);
}

bool PrintItems(Host& host, const std::vector<PrintItem>& items) {
  QString pdf;
  const PrintModule* module = Prepare(host, pdf);
  if (!module) return false;
  std::vector<QString> faces;
  faces.reserve(items.size());
  // One face for each item, in the same order: the module pairs faces[i] with items[i].
  for (const PrintItem& item : items) faces.push_back(MappedFace(item.Face));
  return module->Items(pdf, items, faces);
}

bool PrintImage(Host& host, const QImage& image) {
  QString pdf;
  const PrintModule* module = Prepare(host, pdf);
  return module && module->Image(pdf, image);
}

}  // namespace qrv::shell
