// The modules the window loads when first needed (printing, SVG writing): shared objects in
// modules/ beside the window program, so that their Qt libraries are not mapped at start.
#pragma once

#include <initializer_list>
#include <string>

namespace qrv::shell {

// The program's folder: modules are looked for in its modules/ and its ../lib/quorvance4/modules/.
void SetModuleFolder(const std::string& folder);

// Loads `file` (kept loaded) and looks up each of `names` into `found` (as many entries). False,
// with nothing kept, when the file is missing or lacks one of the names; a later call tries again.
bool LoadModule(const char* file, std::initializer_list<const char*> names, void** found);

}  // namespace qrv::shell
