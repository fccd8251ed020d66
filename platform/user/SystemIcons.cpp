#include "user/icons.h"

#include "user/MessageBoxIcons.h"
#include "user/metrics.h"
#include "user/msgbox.h"

#include "gdi/Dib.h"
#include "kernel/ModuleResources.h"
#include "kernel/errors.h"
#include "kernel/modules.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

HICON StandardIcon(LPCSTR name)
{
    UINT style = 0;
    if (name == IDI_HAND)
        style = MB_ICONHAND;
    else if (name == IDI_QUESTION)
        style = MB_ICONQUESTION;
    else if (name == IDI_EXCLAMATION)
        style = MB_ICONEXCLAMATION;
    else if (name == IDI_ASTERISK)
        style = MB_ICONASTERISK;
    return style ? vl::user::MessageBoxIcon(style) : nullptr;
}

// A module's icon at the system's icon size, made once: the icons LoadIcon gives are shared
// and never destroyed by their callers, so each (module, name) keeps the one it made.
HICON ModuleIcon(HINSTANCE instance, LPCSTR name)
{
    static std::mutex lock;
    static std::map<std::pair<HINSTANCE, std::string>, HICON> icons;  // guarded by lock
    const std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
    std::lock_guard<std::mutex> guard(lock);
    HICON& icon = icons[{instance, key}];
    if (!icon) {
        const auto data = vl::kernel::FindModuleResource(instance, name, RT_ICON);
        icon = data ? vl::gdi::IconFromIco(data->data, data->size, GetSystemMetrics(SM_CXICON)) : nullptr;
    }
    return icon;
}

} // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    HICON icon = name ? (instance ? ModuleIcon(instance, name) : StandardIcon(name)) : nullptr;
    if (!icon)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return icon;
}
