// The framework's drop source: when a drag starts, and how the buttons end it.
#include "afx/afxole.h"

#include "user/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(AfxDropSource, ButtonsAndEscapeDecideHowTheDragEnds)
{
    // `drop` is the button that carries the drag, `cancel` the one that breaks it off, and `keys`
    // the state at the moment of the question. MK_SHIFT in the last row shows that the drag
    // button's own bit decides: the state isn't zero, yet the right button is up, so the answer is
    // a drop. The two rows before it have the same keys with the roles exchanged, and both cancel.
    const struct {
        const char* what;
        DWORD drop, cancel;
        BOOL started;
        BOOL escape;
        DWORD keys;
        SCODE result;
    } kCases[] = {
        {"left held", MK_LBUTTON, MK_RBUTTON, TRUE, FALSE, MK_LBUTTON, S_OK},
        {"left released", MK_LBUTTON, MK_RBUTTON, TRUE, FALSE, 0, DRAGDROP_S_DROP},
        {"released before it started", MK_LBUTTON, MK_RBUTTON, FALSE, FALSE, 0, DRAGDROP_S_CANCEL},
        {"escape", MK_LBUTTON, MK_RBUTTON, TRUE, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"right pressed in a left drag", MK_LBUTTON, MK_RBUTTON, TRUE, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
        {"right drag, left pressed", MK_RBUTTON, MK_LBUTTON, TRUE, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
        {"right drag released", MK_RBUTTON, MK_LBUTTON, TRUE, FALSE, MK_SHIFT, DRAGDROP_S_DROP},
    };
    for (const auto& c : kCases) {
        COleDropSource source;
        source.m_dwButtonDrop = c.drop;
        source.m_dwButtonCancel = c.cancel;
        // Set by hand here; in a real drag OnBeginDrag sets it. While it is FALSE, a release
        // cancels where it would otherwise drop.
        source.m_bDragStarted = c.started;
        EXPECT_EQ(source.QueryContinueDrag(c.escape, c.keys), c.result) << c.what;
        IDropSource* face = source.GetDropSourceInterface();
        // Set again so that both calls start from the same state, whatever the first one did to
        // the source.
        source.m_bDragStarted = c.started;
        EXPECT_EQ(face->QueryContinueDrag(c.escape, c.keys), c.result) << c.what << " through the interface";
    }
    COleDropSource source;
    // This answer leaves the choice of cursor to OLE.
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

// Puts a test at the point where the left button has just gone down on a window, with the press
// already taken from the queue. OnBeginDrag blocks until it has decided, so tests inject their
// input before they call it.
class BeginDrag : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, NULL, "Press", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
        // Right and bottom are outside the rectangle, so it covers 48 to 52 both ways, two pixels
        // on each side of the press at 50, 50. The window is a popup at 0, 0 without a frame, so
        // client and screen coordinates agree.
        m_source.m_rectStartDrag = CRect(48, 48, 53, 53);
        Input(WM_LBUTTONDOWN, {50, 50});
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    void TearDown() override
    {
        // Lets the button up for the next test, including after a test that failed halfway.
        vl::user::InjectMouse(WM_LBUTTONUP, {50, 50});
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        m_wnd.DestroyWindow();
    }
    // A failed ASSERT returns from this helper alone; the caller carries on with the failure
    // recorded.
    static void Input(UINT message, POINT at) { ASSERT_TRUE(vl::user::InjectMouse(message, at)); }

    CWnd m_wnd;
    COleDropSource m_source;
};

TEST_F(BeginDrag, LeavingTheStartRectangleStartsTheDrag)
{
    Input(WM_MOUSEMOVE, {51, 50});  // still inside
    // 60 lies beyond the right edge at 53, so this move is the one that starts the drag.
    Input(WM_MOUSEMOVE, {60, 50});
    EXPECT_TRUE(m_source.OnBeginDrag(&m_wnd));
    EXPECT_TRUE(m_source.m_bDragStarted);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture it took is given back";
}

TEST_F(BeginDrag, ReleaseOtherButtonOrEscapeEndItBeforeItStarts)
{
    const struct {
        const char* what;
        UINT message;
    } kCases[] = {
        {"the drag button released", WM_LBUTTONUP},
        {"the other button pressed", WM_RBUTTONDOWN},
        {"escape", WM_KEYDOWN},
    };
    for (const auto& c : kCases) {
        if (c.message == WM_KEYDOWN) {
            // Mouse messages are looked at before keys, so no move follows this one; without
            // it the delay would start the drag.
            SetForegroundWindow(m_wnd.m_hWnd);
            // Keys go to the window that has the focus, hence the call to bring it to the
            // foreground first.
            vl::user::InjectKey(VK_ESCAPE, true);
        } else {
            Input(c.message, {50, 50});
            Input(WM_MOUSEMOVE, {150, 50});  // would start it, but comes after
        }
        EXPECT_FALSE(m_source.OnBeginDrag(&m_wnd)) << c.what;
        MSG msg;
        // The move to 150, 50 can still be waiting. Left in the queue, it would start the drag in
        // the next case.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        // Undoes this case's input: Escape and the right button must be up again before the next
        // case is judged.
        vl::user::InjectKey(VK_ESCAPE, false);
        if (c.message == WM_RBUTTONDOWN)
            Input(WM_RBUTTONUP, {50, 50});
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
}

TEST_F(BeginDrag, AMouseHeldStillStartsTheDragAfterTheDelay)
{
    // No input is injected here, so the delay alone can bring the call to an end.
    const DWORD start = GetTickCount();
    EXPECT_TRUE(m_source.OnBeginDrag(&m_wnd));
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32.
    EXPECT_GE(GetTickCount() - start, COleDropSource::nDragDelay);
}

} // namespace
