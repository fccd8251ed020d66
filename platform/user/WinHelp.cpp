/*
 * Records help requests instead of opening a viewer. WinHelpA checks its arguments and appends the
 * call to one process-wide list, which the two functions above it copy out or empty under the same
 * mutex.
 */
#include "user/winhelp.h"
#include "user/WinHelpSeams.h"

#include "kernel/errors.h"

#include <mutex>

namespace vl::user {
namespace {

struct Calls {
    std::mutex lock;  // guards list: help is asked for from any thread
    std::vector<WinHelpCall> list;
};

Calls& Recorded()
{
    static Calls calls;
    return calls;
}

} // namespace

std::vector<WinHelpCall> WinHelpCalls()
{
    Calls& calls = Recorded();
    std::lock_guard guard(calls.lock);
    return calls.list;
}

void ClearWinHelpCalls()
{
    Calls& calls = Recorded();
    std::lock_guard guard(calls.lock);
    calls.list.clear();
}

} // namespace vl::user

BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data)
{
    // HELP_QUIT may come without a file; it is then recorded with an empty name.
    if (!helpFile && command != HELP_QUIT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    vl::user::Calls& calls = vl::user::Recorded();
    std::lock_guard guard(calls.lock);
    calls.list.push_back({window, helpFile ? helpFile : "", command, data});
    return TRUE;
}
