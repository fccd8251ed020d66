// A window's class name as the target reads it, and the comparison the platform makes of
// class names: without regard to ASCII case.
#pragma once

#include "kernel/AsciiCase.h"
#include "user/user.h"

#include <string>
#include <string_view>

namespace vl::automation {

inline std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline bool IsClass(HWND window, std::string_view name)
{
    return vl::kernel::EqualsIgnoringAsciiCase(ClassOf(window), name);
}

} // namespace vl::automation
