// The focus and activation: who hears what, in which order, and what GetFocus says meanwhile.
#include "user/support/WindowTest.h"

#include "user/Clock.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

// Sets up an active top-level window with two children, then changes the focus or activation and
// compares the order of messages the Recorder logged. Handlers added by FocusDuringKill also
// capture state in the middle of a change, which the log alone can't show.
class Focus : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
        m_a = MakeWindow("a", WS_CHILD | WS_VISIBLE, m_top, 0, 0, 50, 20);
        m_b = MakeWindow("b", WS_CHILD | WS_VISIBLE, m_top, 0, 30, 50, 20);
        // Drops the messages from creating the windows. "top" holds the focus from here on, so the
        // first SetFocus on a child makes it hear WM_KILLFOCUS.
        Recorder::Get().Clear();
    }

    // GetFocus as each WM_KILLFOCUS was being handled.
    void FocusDuringKill(const char* window)
    {
        // The handler runs long after this function returns, so it shares ownership of the list.
        // The lists are kept in call order: m_seen[0] belongs to the first window passed,
        // m_seen[1] to the second.
        auto seen = std::make_shared<std::vector<HWND>>();
        Recorder::Get().On(window, WM_KILLFOCUS, [seen](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
            seen->push_back(GetFocus());
            return 0;
        });
        m_seen.push_back(seen);
    }

    HWND m_top = nullptr, m_a = nullptr, m_b = nullptr;
    std::vector<std::shared_ptr<std::vector<HWND>>> m_seen;
};

TEST_F(Focus, KillFocusCarriesTheNewWindowWhichGetFocusAlreadyReturns)
{
    FocusDuringKill("a");
    FocusDuringKill("b");
    SetFocus(m_a);
    // SetFocus answers with the window that had the focus before.
    EXPECT_EQ(SetFocus(m_b), m_a);
    EXPECT_EQ(SetFocus(nullptr), m_b);
    EXPECT_EQ(Recorder::Get().Sequence({WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<std::string>{"top:WM_KILLFOCUS", "a:WM_SETFOCUS", "a:WM_KILLFOCUS", "b:WM_SETFOCUS",
                                        "b:WM_KILLFOCUS"}));
    EXPECT_EQ(Recorder::Get().Of("a", WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(m_b));
    EXPECT_EQ(Recorder::Get().Of("b", WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(m_a));
    // While "a" was losing the focus, GetFocus already named "b". When "b" lost it to nothing,
    // GetFocus already gave null.
    EXPECT_EQ(*m_seen[0], (std::vector<HWND>{m_b}));
    EXPECT_EQ(*m_seen[1], (std::vector<HWND>{nullptr}));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, DisablingTheFocusWindowCancelsItsModeDropsTheFocusAndTheCapture)
{
    FocusDuringKill("a");
    SetFocus(m_a);
    SetCapture(m_a);
    Recorder::Get().Clear();
    // EnableWindow tells whether the window was disabled before the call, so FALSE is the right
    // answer for one that was enabled.
    EXPECT_FALSE(EnableWindow(m_a, FALSE));
    // Sequence logs in order of arrival, whatever the order of the filter. The capture goes before
    // the focus, and WM_ENABLE comes only once both are gone.
    EXPECT_EQ(Recorder::Get().Sequence({WM_CANCELMODE, WM_KILLFOCUS, WM_CAPTURECHANGED, WM_ENABLE}),
              (std::vector<std::string>{"a:WM_CANCELMODE", "a:WM_CAPTURECHANGED", "a:WM_KILLFOCUS", "a:WM_ENABLE"}));
    EXPECT_EQ(*m_seen[0], (std::vector<HWND>{nullptr}));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Focus, ActivationDeactivatesTheOldWindowFirstAndGivesTheNewOneTheFocus)
{
    HWND other = MakeWindow("other", WS_POPUP | WS_CAPTION | WS_VISIBLE, nullptr, 400, 0, 100, 100);
    // Showing a new top-level window activates it. The test needs that starting point, so it stops
    // here if it fails.
    ASSERT_EQ(GetActiveWindow(), other);
    Recorder::Get().Clear();
    EXPECT_EQ(SetActiveWindow(m_top), other);
    // The old window hears both deactivation messages before the new one hears anything, and the
    // focus moves only after that. Each WM_ACTIVATE names the other window in lParam.
    EXPECT_EQ(Recorder::Get().Sequence({WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<std::string>{"other:WM_NCACTIVATE", "other:WM_ACTIVATE", "top:WM_NCACTIVATE",
                                        "top:WM_ACTIVATE", "other:WM_KILLFOCUS", "top:WM_SETFOCUS"}));
    const auto deactivate = Recorder::Get().Of("other", WM_ACTIVATE)[0];
    EXPECT_EQ(LOWORD(deactivate.wParam), WA_INACTIVE);
    EXPECT_EQ(deactivate.lParam, reinterpret_cast<LPARAM>(m_top));
    const auto activate = Recorder::Get().Of("top", WM_ACTIVATE)[0];
    EXPECT_EQ(LOWORD(activate.wParam), WA_ACTIVE);
    EXPECT_EQ(activate.lParam, reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(GetFocus(), m_top);
    EXPECT_EQ(GetForegroundWindow(), m_top);
    EXPECT_EQ(GetWindow(m_top, GW_HWNDPREV), nullptr);  // raised to the top

    // Focusing a child of an inactive window activates that window first.
    SetFocus(nullptr);
    SetActiveWindow(other);
    SetFocus(m_b);
    EXPECT_EQ(GetActiveWindow(), m_top);
    EXPECT_EQ(GetFocus(), m_b);
}

TEST_F(Focus, AMinimisedWindowIsActivatedWithTheFlagAndWithoutTheFocus)
{
    HWND other = MakeWindow("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 400, 0, 100, 100);
    // Minimises "top" without activating it, so "other" stays active and the later SetActiveWindow
    // is a real change.
    ShowWindow(m_top, SW_SHOWMINNOACTIVE);
    ASSERT_EQ(GetActiveWindow(), other);
    Recorder::Get().Clear();
    SetActiveWindow(m_top);
    const auto activate = Recorder::Get().Of("top", WM_ACTIVATE);
    ASSERT_EQ(activate.size(), 1u);
    // The high word of wParam is the minimised flag. A minimised window gets activated but not the
    // focus, hence the null below.
    EXPECT_EQ(HIWORD(activate[0].wParam), 1);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, AClickOnAnInactiveWindowActivatesItBeforeThePressArrives)
{
    HWND other = MakeWindow("other", WS_POPUP | WS_VISIBLE, nullptr, 400, 0, 100, 100);
    ASSERT_EQ(GetActiveWindow(), other);
    Recorder::Get().Clear();
    POINT p{10, 10};
    ClientToScreen(m_b, &p);
    vl::user::InjectMouse(WM_LBUTTONDOWN, p);
    vl::user::InjectMouse(WM_LBUTTONUP, p);
    test::Pump();
    // WM_MOUSEACTIVATE goes to the child under the mouse first, whose default handling passes it
    // on to the parent. Activation is complete before "b" sees the button go down.
    EXPECT_EQ(Recorder::Get().Sequence({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<std::string>{"b:WM_MOUSEACTIVATE", "top:WM_MOUSEACTIVATE", "other:WM_ACTIVATE",
                                        "top:WM_ACTIVATE", "b:WM_LBUTTONDOWN", "b:WM_LBUTTONUP"}));
    // WA_CLICKACTIVE marks an activation by mouse; SetActiveWindow gives WA_ACTIVE instead.
    EXPECT_EQ(LOWORD(Recorder::Get().Of("top", WM_ACTIVATE)[0].wParam), WA_CLICKACTIVE);
    EXPECT_EQ(GetActiveWindow(), m_top);
}

TEST_F(Focus, ADisabledTopLevelWindowTakesNoClicks)
{
    EnableWindow(m_top, FALSE);
    Recorder::Get().Clear();
    EXPECT_FALSE(vl::user::InjectMouse(WM_LBUTTONDOWN, {20, 40}));
    // The injection has already answered false. Pumping also shows that no press turns up later.
    test::Pump();
    EXPECT_TRUE(Recorder::Get().Sequence({WM_LBUTTONDOWN}).empty());
}

} // namespace
