// Window classes the framework registers on demand, named after what they are made of.
#include "FrameWnd.h"

#include "ModuleState.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

// The names handed out stay valid for the process: callers keep the pointer.
std::mutex g_classNamesLock;
std::set<std::string> g_classNames;  // guarded by g_classNamesLock

} // namespace

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    char szName[96];
    std::snprintf(szName, sizeof szName, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> lock(g_classNamesLock);
    const auto found = g_classNames.find(szName);
    if (found != g_classNames.end())
        return found->c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = szName;
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return g_classNames.insert(szName).first->c_str();
}
