/*
 * Makes unshown, zero-sized pop-up windows for the calling thread. A process-wide set of class
 * names, guarded by a mutex, has each class registered once, so a later call's proc for a known
 * name is ignored.
 */
#include "HelperWindow.h"

#include <mutex>
#include <set>
#include <string>

namespace vl::ole {

HWND NewHelperWindow(const char* className, WNDPROC proc)
{
    static std::mutex lock;
    static auto* registered = new std::set<std::string>;  // under lock; lives as long as the process
    {
        std::lock_guard guard(lock);
        if (registered->insert(className).second) {
            WNDCLASSA wc{};
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = proc;
            wc.lpszClassName = className;
            RegisterClassA(&wc);
        }
    }
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

} // namespace vl::ole
