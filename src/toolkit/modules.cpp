/*
 * Loads a shared library from the first of two places under the module folder that has it with all
 * the wanted symbols.
 */
#include "toolkit/modules.h"

#include <dlfcn.h>

namespace qrv::shell {

namespace {
std::string& ModuleFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetModuleFolder(const std::string& folder) {
  ModuleFolder() = folder;
}

// `found` needs a slot for each name. Use the slots only after true: a failed try may leave
// addresses of a closed library in them.
bool LoadModule(const char* file, std::initializer_list<const char*> names, void** found) {
  const std::string& folder = ModuleFolder();
  for (const std::string& path :
       {folder + "/modules/" + file, folder + "/../lib/quorvance4/modules/" + file}) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) continue;
    bool complete = true;
    void** slot = found;
    for (const char* name : names) complete = (*slot++ = ::dlsym(handle, name)) && complete;
    // The handle stays open, which keeps the found addresses valid.
    if (complete) return true;
    ::dlclose(handle);
  }
  return false;
}

}  // namespace qrv::shell
