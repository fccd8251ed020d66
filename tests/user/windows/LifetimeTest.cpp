// The messages a window gets as it is made and destroyed, and what its handle does after.
#include "user/support/WindowTest.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

// Checks the order of messages through creation, refusal and destruction, then how focus,
// activation and old handles behave once a window is gone. Tests that compare sequences clear or
// reset the recorder just before the step under test, so only its messages count. This set filters
// the creation test: a message outside it may come without failing the comparison, while a listed
// one that is missing, extra or out of place fails it.
const std::set<UINT> kLifeMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                      WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE,
                                      WM_ACTIVATE, WM_SETFOCUS, WM_DESTROY, WM_NCDESTROY};

using Lifetime = test::WindowTest;

TEST_F(Lifetime, CreationSendsItsMessagesInOrder)
{
    struct Case {
        const char* what;
        DWORD style;
        bool child;
        std::vector<std::string> expected;
    };
    // The overlapped windows get WM_GETMINMAXINFO ahead of WM_NCCREATE; the children do not.
    // Visible windows go on after WM_MOVE with the show step, and only the top-level one is
    // activated and focused, between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
    const Case cases[] = {
        {"hidden top-level", WS_OVERLAPPEDWINDOW, false,
         {"w:WM_GETMINMAXINFO", "w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE"}},
        {"child", WS_CHILD, true, {"w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE"}},
        {"visible top-level", WS_OVERLAPPEDWINDOW | WS_VISIBLE, false,
         {"w:WM_GETMINMAXINFO", "w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE",
          "w:WM_SHOWWINDOW", "w:WM_WINDOWPOSCHANGING", "w:WM_NCACTIVATE", "w:WM_ACTIVATE", "w:WM_SETFOCUS",
          "w:WM_WINDOWPOSCHANGED"}},
        {"visible child", WS_CHILD | WS_VISIBLE, true,
         {"w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE", "w:WM_SHOWWINDOW",
          "w:WM_WINDOWPOSCHANGING", "w:WM_WINDOWPOSCHANGED"}},
    };
    // Made once, before the log is cleared, so its own messages stay out of the comparisons.
    HWND parent = MakeWindow("parent", WS_POPUP);
    for (const Case& c : cases) {
        Recorder::Get().Clear();
        HWND w = MakeWindow("w", c.style, c.child ? parent : nullptr);
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(Recorder::Get().Sequence(kLifeMessages), c.expected) << c.what;
        DestroyWindow(w);
    }
}

TEST_F(Lifetime, CreateRefusedByTheWindowDestroysIt)
{
    struct Case {
        UINT refusing;
        LRESULT answer;
        std::vector<std::string> tail;
    };
    // Refusing WM_CREATE brings both destroy messages. Refusing WM_NCCREATE brings only
    // WM_NCDESTROY, since the window never reached WM_CREATE.
    const Case cases[] = {
        {WM_CREATE, -1, {"w:WM_CREATE", "w:WM_DESTROY", "w:WM_NCDESTROY"}},
        {WM_NCCREATE, FALSE, {"w:WM_NCCREATE", "w:WM_NCDESTROY"}},
    };
    for (const Case& c : cases) {
        Recorder::Get().Reset();
        HWND seen = nullptr;
        // The handler holds seen and c by reference, so it must not run after this pass of the
        // loop.
        Recorder::Get().On("w", c.refusing, [&](HWND h, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Creation returns null here, so this is the one chance to learn the handle checked
            // below.
            seen = h;
            return c.answer;
        });
        EXPECT_EQ(MakeWindow("w", WS_POPUP), nullptr);
        std::vector<std::string> got = Recorder::Get().Sequence({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
        // Guards the iterator arithmetic below, which would step before the start of a shorter
        // list.
        ASSERT_GE(got.size(), c.tail.size());
        // Only the end is compared: in the WM_CREATE case the log also holds the earlier
        // WM_NCCREATE.
        EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<long>(c.tail.size()), got.end()), c.tail);
        EXPECT_FALSE(IsWindow(seen));
    }
}

TEST_F(Lifetime, DestroyReachesOwnedWindowsFirstThenParentBeforeChildren)
{
    HWND main = MakeWindow("main", WS_OVERLAPPEDWINDOW);
    HWND upper = MakeWindow("upper", WS_CHILD, main);  // made first: on top of its siblings
    MakeWindow("lower", WS_CHILD, main);
    MakeWindow("grandchild", WS_CHILD, upper);
    MakeWindow("owned", WS_POPUP, main);
    Recorder::Get().Clear();

    ASSERT_TRUE(DestroyWindow(main));

    // The owned window is finished completely before main hears anything. WM_DESTROY then runs
    // from parent to child, while the windows below still exist, and WM_NCDESTROY from child to
    // parent, so main ends last.
    const std::vector<std::string> expected = {
        "owned:WM_DESTROY",      "owned:WM_NCDESTROY",      "main:WM_DESTROY",     "upper:WM_DESTROY",
        "grandchild:WM_DESTROY", "lower:WM_DESTROY",        "grandchild:WM_NCDESTROY", "upper:WM_NCDESTROY",
        "lower:WM_NCDESTROY",    "main:WM_NCDESTROY",
    };
    EXPECT_EQ(Recorder::Get().Sequence({WM_DESTROY, WM_NCDESTROY}), expected);
}

TEST_F(Lifetime, DestroyingTheActiveFocusedWindowClearsFocusAndGivesActivationToTheOwner)
{
    HWND owner = MakeWindow("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND popup = MakeWindow("popup", WS_POPUP | WS_VISIBLE, owner);
    HWND edit = MakeWindow("edit", WS_CHILD | WS_VISIBLE, popup);
    SetFocus(edit);
    SetCapture(edit);
    // Focus may sit on a child, but the active window is the top-level one that contains it.
    ASSERT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetLastActivePopup(owner), popup);

    DestroyWindow(popup);

    // With no popup left, the owner itself is the answer.
    EXPECT_EQ(GetLastActivePopup(owner), owner);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    // Focus moves on to the owner, but capture is simply dropped.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Lifetime, StaleAndForgedHandlesGiveInvalidWindowHandle)
{
    HWND gone = MakeWindow("gone", WS_POPUP);
    DestroyWindow(gone);
    HWND reuser = MakeWindow("reuser", WS_POPUP);  // may take the freed slot
    // Even if the slot is used again the handle value must differ, or an old handle would silently
    // reach the new window.
    ASSERT_NE(reuser, gone);
    ASSERT_TRUE(IsWindow(reuser));

    const HWND forged = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF1234));
    for (HWND bad : {gone, forged}) {
        RECT r;
        char text[8];
        // Each entry tells whether its call gave its own failure value: FALSE, 0 or a null handle.
        const std::pair<const char*, std::function<bool()>> calls[] = {
            {"GetWindowRect", [&] { return GetWindowRect(bad, &r) == FALSE; }},
            {"SetWindowTextA", [&] { return SetWindowTextA(bad, "x") == FALSE; }},
            {"GetWindowTextA", [&] { return GetWindowTextA(bad, text, 8) == 0; }},
            {"SendMessageA", [&] { return SendMessageA(bad, WM_USER, 0, 0) == 0; }},
            {"PostMessageA", [&] { return PostMessageA(bad, WM_USER, 0, 0) == FALSE; }},
            {"ShowWindow", [&] { return ShowWindow(bad, SW_SHOW) == FALSE; }},
            {"SetWindowPos", [&] { return SetWindowPos(bad, nullptr, 0, 0, 1, 1, 0) == FALSE; }},
            {"DestroyWindow", [&] { return DestroyWindow(bad) == FALSE; }},
            {"GetWindowLongPtrA", [&] { return GetWindowLongPtrA(bad, GWL_STYLE) == 0; }},
            {"SetFocus", [&] { return SetFocus(bad) == nullptr; }},
            {"SetTimer", [&] { return SetTimer(bad, 1, 10, nullptr) == 0; }},
        };
        for (const auto& [name, call] : calls) {
            // Cleared before each call, so a code left by the call before it cannot satisfy the
            // check.
            SetLastError(0);
            EXPECT_TRUE(call()) << name;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << name;
        }
        EXPECT_FALSE(IsWindow(bad));
    }
}

TEST_F(Lifetime, ChildWithoutParentIsRefused)
{
    // MakeWindow is given no parent here, which WS_CHILD does not allow.
    SetLastError(0);
    EXPECT_EQ(MakeWindow("orphan", WS_CHILD), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

TEST_F(Lifetime, CloseDestroysThroughDefWindowProc)
{
    HWND w = MakeWindow("w", WS_POPUP);
    // No handler answers WM_CLOSE, so the default procedure destroys the window before
    // SendMessageA returns.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
}

} // namespace
