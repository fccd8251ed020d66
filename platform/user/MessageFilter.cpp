// The thread hooks: the message filter that modal loops call, so that the framework can
// pre-translate messages inside dialogs, message boxes and menus, and the creation hook
// (WH_CBT, HCBT_CREATEWND only) through which the framework takes a window before its first message.
#include "user/Queue.h"

#include <algorithm>

using namespace vl::user;

namespace {

HHOOK NewHookHandle()
{
    static uintptr_t next = 0x10000;  // guarded by Lock()
    next += 4;
    return reinterpret_cast<HHOOK>(next);
}

} // namespace

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (idHook != WH_MSGFILTER && idHook != WH_CBT) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    if (threadId != 0 && threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    const HHOOK handle = NewHookHandle();
    // The newest hook is called first.
    queue.hooks.insert(queue.hooks.begin(), Hook{handle, proc, idHook});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    if (!std::erase_if(queue.hooks, [hook](const Hook& h) { return h.handle == hook; })) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace {

// The procedure of the hook of `type` after `after` (the first one for nullptr), or nullptr.
// A hook handle names its own type, so `type` is only needed for the first.
HOOKPROC HookAfter(int type, HHOOK after, HHOOK* handle)
{
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    auto it = queue.hooks.begin();
    if (after) {
        it = std::find_if(queue.hooks.begin(), queue.hooks.end(), [after](const Hook& h) { return h.handle == after; });
        if (it == queue.hooks.end())
            return nullptr;
        type = it->type;
        ++it;
    }
    it = std::find_if(it, queue.hooks.end(), [type](const Hook& h) { return h.type == type; });
    if (it == queue.hooks.end())
        return nullptr;
    *handle = it->handle;
    return it->proc;
}

} // namespace

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    HHOOK next = nullptr;
    HOOKPROC proc = HookAfter(0, hook, &next);
    return proc ? proc(code, wParam, lParam) : 0;
}

BOOL CallMsgFilterA(LPMSG msg, int code)
{
    if (!msg)
        return FALSE;
    return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}

LRESULT vl::user::CallHooks(int type, int code, WPARAM wParam, LPARAM lParam)
{
    HHOOK first = nullptr;
    HOOKPROC proc = HookAfter(type, nullptr, &first);
    return proc ? proc(code, wParam, lParam) : 0;
}
