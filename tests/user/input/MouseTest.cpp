// Injected mouse input: double clicks on the clock, capture, and the context menu.
#include "user/support/WindowTest.h"

#include "user/Clock.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

// Top is a 300x200 window at 0,0 with two 100x100 children, dbl from x 0 and plain from x 150.
// Injected points therefore equal top's client coordinates, and a point such as 120,10 or 200,150
// falls on top itself.
class Mouse : public test::WindowTest {
protected:
    // The base SetUp runs first because the steps after it register classes and create windows.
    void SetUp() override
    {
        WindowTest::SetUp();
        // The class must exist before MakeWindow names it. CS_DBLCLKS is the style that lets a
        // window receive WM_LBUTTONDBLCLK; plain is made without it for contrast.
        Recorder::Register("DoubleClicks", CS_DBLCLKS);
        // Successive tests must not form a double click with each other.
        vl::user::AdvanceVirtualClock(10000);
        m_top = MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 200);
        m_dbl = MakeWindow("dbl", WS_CHILD | WS_VISIBLE, m_top, 0, 0, 100, 100, "DoubleClicks");
        m_plain = MakeWindow("plain", WS_CHILD | WS_VISIBLE, m_top, 150, 0, 100, 100);
        // Creating and showing windows causes messages of its own. Dropping them here lets a test
        // compare only what its own input caused.
        Recorder::Get().Clear();
    }

    // Press and release go to the same point. Callers run test::Pump afterwards, before they read
    // the recorder.
    static void Click(POINT p)
    {
        vl::user::InjectMouse(WM_LBUTTONDOWN, p);
        vl::user::InjectMouse(WM_LBUTTONUP, p);
    }

    HWND m_top = nullptr, m_dbl = nullptr, m_plain = nullptr;
};

TEST_F(Mouse, ASecondPressSoonAndNearOnADoubleClickClassIsADoubleClick)
{
    struct Case {
        const char* what;
        POINT first;
        // Virtual milliseconds between the first release and the second press, so the test does
        // not sleep.
        DWORD wait;
        POINT second;
        // Only messages recorded for this window are compared. In the last case the second press
        // lands on plain, so dbl is left with a single down and up.
        const char* window;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> twoSingles = {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"};
    // The first two cases bracket the time limit: 500 still pairs the presses and 501 does not.
    // Distance is bracketed the same way, since an offset of 2 pixels pairs and one of 3 does not,
    // even after only 10 ms.
    const Case cases[] = {
        {"quick and near", {10, 10}, 500, {12, 8}, "dbl", {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP"}},
        {"too late", {10, 10}, 501, {10, 10}, "dbl", twoSingles},
        {"too far", {10, 10}, 10, {13, 10}, "dbl", twoSingles},
        {"class without CS_DBLCLKS", {160, 10}, 10, {160, 10}, "plain", twoSingles},
        {"second press on another window", {90, 10}, 10, {160, 10}, "dbl", {"WM_LBUTTONDOWN", "WM_LBUTTONUP"}},
    };
    for (const Case& c : cases) {
        // A gap of 1000 is above the 500 limit, so the last press of one case cannot pair with the
        // first press of the next.
        vl::user::AdvanceVirtualClock(1000);
        Recorder::Get().Clear();
        Click(c.first);
        vl::user::AdvanceVirtualClock(c.wait);
        Click(c.second);
        test::Pump();
        std::vector<std::string> got;
        for (const std::string& s : Recorder::Get().Sequence({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})) {
            // Recorded entries read window, colon, message. With window dbl, "dbl:WM_LBUTTONUP"
            // passes the prefix test and is stored as "WM_LBUTTONUP", while entries of plain and
            // top are skipped.
            if (s.rfind(std::string(c.window) + ":", 0) == 0)
                got.push_back(s.substr(s.find(':') + 1));
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(Mouse, PressesCarryClientCoordinatesAndButtonFlags)
{
    vl::user::InjectMouse(WM_LBUTTONDOWN, {160, 20});
    vl::user::InjectMouse(WM_MOUSEMOVE, {170, 25});
    test::Pump();
    const auto moves = Recorder::Get().Of("plain", WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // Plain starts at x 150 and y 0, so the injected point 170,25 arrives as 170 - 150 = 20 and 25
    // - 0 = 25.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 25);
    // Plain equality also shows that no second button or modifier flag came along.
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    // The high bit means the key is down. It is read after the pump because GetKeyState follows
    // the messages the thread has taken from its queue.
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    vl::user::InjectMouse(WM_LBUTTONUP, {170, 25});
    test::Pump();
    EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 170);
}

TEST_F(Mouse, TheCaptureWindowGetsMovesOutsideItAndHearsWhenItLosesTheCapture)
{
    SetCapture(m_dbl);
    EXPECT_EQ(GetCapture(), m_dbl);
    vl::user::InjectMouse(WM_MOUSEMOVE, {200, 150});
    test::Pump();
    const auto moves = Recorder::Get().Of("dbl", WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The point is outside dbl, but capture still sends the move there in dbl's client
    // coordinates. Dbl and top share their origin, so x stays 200.
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 200);
    EXPECT_TRUE(Recorder::Get().Of("plain", WM_MOUSEMOVE).empty());

    // SetCapture returns the previous owner and sends it WM_CAPTURECHANGED during the call, which
    // is why the recorder is read without a pump. The message's lParam names the new owner.
    EXPECT_EQ(SetCapture(m_plain), m_dbl);
    const auto changed = Recorder::Get().Of("dbl", WM_CAPTURECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(m_plain));
    ReleaseCapture();
    EXPECT_EQ(Recorder::Get().Of("plain", WM_CAPTURECHANGED).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Mouse, ARightClickOnAChildThatLeavesItAloneReachesTheParentAsAContextMenu)
{
    // The default handling of WM_RBUTTONUP raises WM_CONTEXTMENU, and the default handling of that
    // passes it on to the parent. Hence one click is recorded at plain and then at top.
    vl::user::InjectMouse(WM_RBUTTONDOWN, {170, 30});
    vl::user::InjectMouse(WM_RBUTTONUP, {170, 30});
    test::Pump();
    EXPECT_EQ(Recorder::Get().Sequence({WM_RBUTTONUP, WM_CONTEXTMENU}),
              (std::vector<std::string>{"plain:WM_RBUTTONUP", "plain:WM_CONTEXTMENU", "top:WM_CONTEXTMENU"}));
    const auto menu = Recorder::Get().Of("top", WM_CONTEXTMENU);
    // On its way up the message still names the clicked child in wParam, and its position is in
    // screen coordinates: 170, not the 20 that plain's client area would give.
    EXPECT_EQ(menu[0].wParam, reinterpret_cast<WPARAM>(m_plain));
    EXPECT_EQ(GET_X_LPARAM(menu[0].lParam), 170);
    EXPECT_EQ(GET_Y_LPARAM(menu[0].lParam), 30);
}

} // namespace

TEST_F(Mouse, GroupBoxesAndSilentStaticsLetTheClickThroughToTheWindowBeneath)
{
    struct Case {
        const char* cls;
        DWORD style;
        // True when the control answers the hit test as transparent, so that the search goes on to
        // the sibling below it.
        bool passesThrough;
    };
    const Case cases[] = {
        {"Button", BS_GROUPBOX, true},
        {"Static", SS_LEFT, true},
        {"Static", SS_LEFT | SS_NOTIFY, false},
        {"Button", BS_PUSHBUTTON, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.style));
        // The control spans x 140 to 259 and y 0 to 99, which covers plain completely. The click
        // at 200,50 is inside both.
        HWND over = CreateWindowExA(0, c.cls, "over", WS_CHILD | WS_VISIBLE | c.style, 140, 0, 120, 100, m_top,
                                    nullptr, nullptr, nullptr);
        // The control has to lie above plain, or plain would get the click in all cases and the
        // two solid ones would fail. The zeros are ignored because of the two SWP flags.
        SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Recorder::Get().Clear();
        // No clock step is needed between cases: plain's class has no CS_DBLCLKS, so even a quick
        // repeat arrives as WM_LBUTTONDOWN.
        Click({200, 50});
        test::Pump();
        EXPECT_EQ(Recorder::Get().Of("plain", WM_LBUTTONDOWN).size(), c.passesThrough ? 1u : 0u);
        DestroyWindow(over);
    }
}
