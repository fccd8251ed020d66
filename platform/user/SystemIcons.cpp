/*
 * Finds icon handles by name. Without a module, four stock names are turned into message box
 * styles and served by MessageBoxIcon. With one, the module's RT_ICON resource is decoded and kept
 * in a map under a mutex, so later calls get the same handle.
 */
#include "user/icons.h"

#include "user/MessageBoxIcons.h"
#include "user/msgbox.h"
#include "user/user.h"

#include "gdi/Dib.h"
#include "kernel/ModuleResources.h"
#include "kernel/errors.h"
#include "kernel/modules.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// A module's icon by name, made once and shared for the rest of the run, as the platform's
// loaded icons are.
HICON ModuleIcon(HINSTANCE instance, LPCSTR name)
{
    static std::mutex lock;
    static std::map<std::pair<HINSTANCE, std::string>, HICON> icons;  // guarded by lock
    // Integer names become text, so 101 is stored as "#101" and both kinds of name share one map.
    const std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
    std::lock_guard<std::mutex> guard(lock);
    if (const auto it = icons.find({instance, key}); it != icons.end())
        return it->second;
    const auto data = vl::kernel::FindModuleResource(instance, name, RT_ICON);
    HICON icon = data ? vl::gdi::IconFromIco(data->data, data->size, GetSystemMetrics(SM_CXICON)) : nullptr;
    // Failures are not stored, so the next call searches again.
    if (icon)
        icons[{instance, key}] = icon;
    return icon;
}

} // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    UINT style = 0;
    // The stock names are integers cast to pointers, so comparing pointers is enough.
    if (!instance && name == IDI_HAND)
        style = MB_ICONHAND;
    else if (!instance && name == IDI_QUESTION)
        style = MB_ICONQUESTION;
    else if (!instance && name == IDI_EXCLAMATION)
        style = MB_ICONEXCLAMATION;
    else if (!instance && name == IDI_ASTERISK)
        style = MB_ICONASTERISK;
    HICON icon = style ? vl::user::MessageBoxIcon(style) : (instance ? ModuleIcon(instance, name) : nullptr);
    if (!icon)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return icon;
}
