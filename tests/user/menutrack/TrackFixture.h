// An owner window that records the menu messages it gets and, once a menu is open, runs
// one scripted step per timer tick inside the menu's loop.
#pragma once

#include "user/Clock.h"
#include "user/Input.h"
#include "user/MenuTracking.h"
#include "user/user.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vl::test {

// Tests fill `steps` before they open a menu; the owner's window procedure plays them and fills
// `log` and `commands` for the test to compare.
class TrackFixture : public ::testing::Test {
protected:
    // The static window procedure has no other way to reach the fixture. It is set before the
    // window is made, because creation already sends messages, and cleared only after the window
    // is gone.
    static TrackFixture* current;
    std::deque<std::function<void()>> steps;
    std::vector<std::string> log;
    std::vector<UINT> commands;
    // May be left empty; otherwise it gets the pop-up's handle while WM_INITMENUPOPUP is handled.
    std::function<void(HMENU)> onInitPopup;
    HWND owner = nullptr;

    void SetUp() override
    {
        current = this;
        vl::user::Clock::UseVirtual();
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "MenuTrackOwner";
        // The class stays registered for later tests in the process, where this call fails without
        // harm because the name already leads to the same procedure.
        RegisterClassA(&wc);
        owner = CreateWindowExA(0, "MenuTrackOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(owner);
        // Injected keys go to the foreground window's thread.
        SetForegroundWindow(owner);
    }

    void TearDown() override
    {
        // Some tests destroy the owner themselves.
        if (IsWindow(owner))
            DestroyWindow(owner);
        current = nullptr;
    }

    // Key presses and mouse clicks as a user gives them.
    static void Press(UINT key)
    {
        vl::user::InjectKey(key, true);
        vl::user::InjectKey(key, false);
    }
    static void Click(POINT screen)
    {
        // The move comes first so that the item under the pointer is selected before the button
        // goes down.
        vl::user::InjectMouse(WM_MOUSEMOVE, screen);
        vl::user::InjectMouse(WM_LBUTTONDOWN, screen);
        vl::user::InjectMouse(WM_LBUTTONUP, screen);
    }
    // The steps run one per tick, the first once the menu loop has begun.
    void Arm()
    {
        // Setting timer 1 again replaces it instead of adding another. Advancing by its full
        // period makes it due at once, without real waiting.
        SetTimer(owner, 1, 10, nullptr);
        vl::user::AdvanceVirtualClock(10);
    }
    // The posted WM_COMMANDs that reached the owner.
    void Drain()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        TrackFixture* f = current;
        switch (message) {
        case WM_ENTERMENULOOP:
            f->log.push_back("enter");
            // WM_TIMER is taken only when nothing more urgent is queued, so the step waits until
            // the menu loop fetches messages.
            f->Arm();
            break;
        case WM_EXITMENULOOP: f->log.push_back("exit"); break;
        case WM_INITMENU: f->log.push_back("init"); break;
        case WM_INITMENUPOPUP:
            f->log.push_back("initpopup " + std::to_string(LOWORD(lParam)));
            if (f->onInitPopup)
                f->onInitPopup(reinterpret_cast<HMENU>(wParam));
            break;
        case WM_MENUSELECT:
            // Flags of 0xFFFF with a null menu handle are how WM_MENUSELECT reports that the menu
            // has closed.
            f->log.push_back(HIWORD(wParam) == 0xFFFF && !lParam ? "close" : "select " + std::to_string(LOWORD(wParam)));
            break;
        case WM_COMMAND:
            f->log.push_back("command " + std::to_string(LOWORD(wParam)));
            f->commands.push_back(LOWORD(wParam));
            break;
        case WM_TIMER:
            if (!f->steps.empty()) {
                // The step is taken off the queue before it runs, so a step that adds others or
                // runs a nested loop cannot start itself again.
                auto step = std::move(f->steps.front());
                f->steps.pop_front();
                step();
                if (!f->steps.empty())
                    f->Arm();
            }
            return 0;
        default:
            break;
        }
        // Recorded messages go on to the default procedure as well, since it is what opens a menu
        // bar from mouse and keys.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
};

// Inline, so that several test files can include this header and still share one definition.
inline TrackFixture* TrackFixture::current = nullptr;

} // namespace vl::test
