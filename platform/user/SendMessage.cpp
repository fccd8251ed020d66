// Sending: a direct call on the window's own thread; from another thread the message
// joins the target's queue and the sender waits, handling what is sent to it meanwhile.
#include "user/Queue.h"

using namespace vl::user;

namespace {

// Returns false when the wait ran out or the target thread is gone without replying.
bool Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout, LRESULT* result)
{
    *result = 0;
    auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam});
    DWORD target;
    {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return false;
        target = w->threadId;
        if (target != GetCurrentThreadId()) {
            auto queue = QueueOf(target);
            if (!queue) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return false;
            }
            queue->sent.push_back(sent);
            Wake(*queue, QS_SENDMESSAGE);
        }
    }
    if (target == GetCurrentThreadId()) {
        *result = CallWindowProcedure(hwnd, message, wParam, lParam);
        return true;
    }
    Queue& self = CurrentQueue();
    const std::shared_ptr<vl::kernel::Waitable> replied = sent->replied;
    for (;;) {
        const int index = WaitForQueue(self, QS_SENDMESSAGE, {&replied, 1}, false, timeout);
        if (index == 0)
            break;
        if (index == vl::kernel::Dispatcher::kTimedOut) {
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
        HandleSentMessages(self);
    }
    *result = sent->result;
    return true;
}

} // namespace

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        std::vector<HWND> tops;
        {
            Guard guard(Lock());
            tops = Desktop().children;
        }
        for (HWND top : tops) {
            LRESULT ignored;
            Send(top, message, wParam, lParam, INFINITE, &ignored);
        }
        return 0;
    }
    LRESULT result;
    Send(hwnd, message, wParam, lParam, INFINITE, &result);
    return result;
}

LRESULT SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            PDWORD_PTR result)
{
    LRESULT value;
    const bool done = Send(hwnd, message, wParam, lParam, timeout, &value);
    if (result)
        *result = static_cast<DWORD_PTR>(value);
    return done ? TRUE : FALSE;
}
