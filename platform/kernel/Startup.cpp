// Placeholder entry points until the loader lands.
#include "ModuleDefinition.h"

namespace vl::kernel {
void RegisterModule(const ModuleDefinition&) {}
void AttachLinkedModules() {}
void DetachModulesAtExit() {}
} // namespace vl::kernel
