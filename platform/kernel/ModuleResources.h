// Resources of a module for the other areas of the layer (dialogs, menus, bitmaps):
// the same lookup FindResourceA makes, giving the data in place.
#pragma once

#include "ResourceFormat.h"

namespace vl::kernel {

// An integer id (MAKEINTRESOURCE or "#123") or a name, compared without case.
ResourceKey ResourceKeyOf(LPCSTR nameOrId);

// Resource `name` of type `type` in `module` (NULL: the program). The data stays valid
// for the life of the process. nullopt with the last error set when there is none.
std::optional<ResourceData> FindModuleResource(HMODULE module, LPCSTR name, LPCSTR type);

} // namespace vl::kernel
