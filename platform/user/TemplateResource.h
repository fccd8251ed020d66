// A template from a module's resources (a menu, an accelerator table, a dialog), decoded.
#pragma once

#include "kernel/ModuleResources.h"
#include "kernel/ResourceTemplates.h"
#include "kernel/errors.h"
#include "kernel/modules.h"

namespace vl::user {

// nullopt with the last error set when the resource is missing (the loader's error) or
// damaged (ERROR_INVALID_DATA). `decode` is one of the kernel's Decode functions.
template<typename Decode>
auto LoadTemplate(HINSTANCE module, LPCSTR name, LPCSTR type, Decode decode) -> decltype(decode(nullptr, 0))
{
    const std::optional<kernel::ResourceData> resource = kernel::FindModuleResource(module, name, type);
    if (!resource)
        return std::nullopt;
    auto decoded = decode(resource->data, resource->size);
    if (!decoded)
        SetLastError(ERROR_INVALID_DATA);
    return decoded;
}

} // namespace vl::user
