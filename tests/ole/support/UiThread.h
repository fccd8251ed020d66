// A user-interface thread for tests that drive windows from outside, as the automation layer
// does: a drag runs a modal loop on the thread that owns the source window, so the test's own
// thread must stay free to move the mouse.
#pragma once

#include "ole/ole.h"
#include "user/user.h"

#include <functional>
#include <future>
#include <thread>

namespace vl::test {

class UiThread {
public:
    // `setUp` makes the windows on the new thread, inside OleInitialize; `tearDown` runs there
    // once the loop has ended.
    UiThread(std::function<void()> setUp, std::function<void()> tearDown)
    {
        std::promise<DWORD> started;
        std::future<DWORD> id = started.get_future();
        m_thread = std::thread([&started, setUp = std::move(setUp), tearDown = std::move(tearDown)] {
            OleInitialize(nullptr);
            setUp();
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before anyone posts
            started.set_value(GetCurrentThreadId());
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            tearDown();
            OleUninitialize();
        });
        m_id = id.get();
    }
    ~UiThread()
    {
        PostThreadMessageA(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

private:
    std::thread m_thread;
    DWORD m_id = 0;
};

} // namespace vl::test
