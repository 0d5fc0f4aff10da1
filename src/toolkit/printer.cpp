#include "toolkit/printer.h"

#include <dlfcn.h>

#include <string>

#include "toolkit/fonts.h"
#include "toolkit/print_module.h"

namespace qrv::shell {

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

std::string& ModuleFolder() {
  static std::string folder;
  return folder;
}

struct PrintModule {
  PrinterInstalledFunction Installed = nullptr;
  PrintItemsFunction Items = nullptr;
  PrintImageFunction Image = nullptr;
};

// The module, loaded the first time it is needed and kept; null while it cannot be loaded.
const PrintModule* Module() {
  static PrintModule module;
  if (module.Installed) return &module;
  const std::string& folder = ModuleFolder();
  for (const std::string& path :
       {folder + "/modules/" + kPrintModuleFile,
        folder + "/../lib/quorvance4/modules/" + kPrintModuleFile}) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) continue;
    PrintModule found;
    found.Installed =
        reinterpret_cast<PrinterInstalledFunction>(::dlsym(handle, kPrinterInstalledName));
    found.Items = reinterpret_cast<PrintItemsFunction>(::dlsym(handle, kPrintItemsName));
    found.Image = reinterpret_cast<PrintImageFunction>(::dlsym(handle, kPrintImageName));
    if (found.Installed && found.Items && found.Image) {
      module = found;
      return &module;
    }
    ::dlclose(handle);
  }
  return nullptr;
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

void SetPrintModuleFolder(const std::string& folder) {
  ModuleFolder() = folder;
}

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
  for (const PrintItem& item : items) faces.push_back(MappedFace(item.Face));
  return module->Items(pdf, items, faces);
}

bool PrintImage(Host& host, const QImage& image) {
  QString pdf;
  const PrintModule* module = Prepare(host, pdf);
  return module && module->Image(pdf, image);
}

}  // namespace qrv::shell
