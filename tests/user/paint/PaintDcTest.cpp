// Paint DCs: BeginPaint's erase and clip, where a window's DC may draw in its top-level
// window's pixels, and the surface that follows the window's size.
#include "user/paint/PaintFixture.h"

using namespace test;

namespace {

using PaintDc = PaintTest;

// Each test draws through a DC and reads the result from the top-level window's surface, where
// children's pixels are found at their offset in the parent. Fill covers -1000 to 1000 both ways,
// so the pixels that change show how far the DC's clip reaches. The windows are borderless popups,
// which makes client and window coordinates the same.
TEST_F(PaintDc, BeginPaintErasesWithTheClassBrushAndDrawsOnlyInsideTheUpdateRegion)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    Pump();
    EXPECT_EQ(Pixel(w, 50, 25), GetSysColor(COLOR_HIGHLIGHT));  // the class brush is COLOR_HIGHLIGHT + 1

    const RECT part{10, 10, 30, 20};
    InvalidateRect(w, &part, FALSE);
    // Drops the messages of the first painting, so the counts below start at this BeginPaint.
    Recorder::Get().Clear();
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(w, &ps);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(Count("w", WM_ERASEBKGND), 0u);  // invalidated without erase
    EXPECT_FALSE(ps.fErase);
    EXPECT_TRUE(EqualRect(&ps.rcPaint, &part));
    // The update region is already empty here, before EndPaint: BeginPaint validates it.
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    Fill(hdc, kRed);
    EndPaint(w, &ps);
    EXPECT_EQ(Pixel(w, 10, 10), kRed);
    // Right and bottom are exclusive: the part covers x 10 to 29 and y 10 to 19.
    EXPECT_EQ(Pixel(w, 29, 19), kRed);
    EXPECT_EQ(Pixel(w, 30, 19), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(w, 9, 10), GetSysColor(COLOR_HIGHLIGHT));

    // A window that erases nothing leaves fErase for its WM_PAINT.
    Recorder::Get().On("w", WM_ERASEBKGND, [](HWND, WPARAM, LPARAM) { return LRESULT{0}; });
    InvalidateRect(w, nullptr, TRUE);
    hdc = BeginPaint(w, &ps);
    EXPECT_EQ(Count("w", WM_ERASEBKGND), 1u);
    EXPECT_TRUE(ps.fErase);
    EndPaint(w, &ps);
    // The handler's 0 kept DefWindowProcA and its class brush out, so the red from the first
    // painting is still there.
    EXPECT_EQ(Pixel(w, 10, 10), kRed);
}

TEST_F(PaintDc, AChildDrawsOnlyInsideItselfAndClipChildrenKeepsAParentOffItsChildren)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 200});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, top, {10, 10, 60, 40});
    Pump();

    HDC dc = GetDC(child);
    Fill(dc, kRed);
    SetPixel(dc, 0, 0, kBlue);  // the child's own (0, 0)
    ReleaseDC(child, dc);
    EXPECT_EQ(Pixel(top, 10, 10), kBlue);
    EXPECT_EQ(Pixel(top, 59, 39), kRed);
    EXPECT_NE(Pixel(top, 60, 39), kRed);
    EXPECT_NE(Pixel(top, 9, 10), kRed);

    FillClient(top, kBlue);
    EXPECT_EQ(Pixel(top, 30, 30), kBlue);  // no WS_CLIPCHILDREN: over the child too

    SetWindowLongA(top, GWL_STYLE, GetWindowLongA(top, GWL_STYLE) | WS_CLIPCHILDREN);
    // The child is filled again first, because the blue above went over it; otherwise the next
    // check could not tell whether the parent stayed off.
    FillClient(child, kRed);
    FillClient(top, kBlue);
    EXPECT_EQ(Pixel(top, 30, 30), kRed);
    EXPECT_EQ(Pixel(top, 5, 5), kBlue);
}

TEST_F(PaintDc, SiblingsBelowClipAroundTheOnesAboveAndChildrenStayInsideTheirParent)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
    HWND upper = Make("upper", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, top, {50, 20, 90, 50});  // made first: on top
    HWND lower = Make("lower", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, top, {10, 10, 110, 60});
    // Reaches past its parent on all sides: in top's coordinates it spans x 40 to 149 and y 10 to
    // 109, while upper spans only x 50 to 89 and y 20 to 49.
    HWND inner = Make("inner", WS_CHILD | WS_VISIBLE, upper, {-10, -10, 100, 100});
    Pump();

    FillClient(upper, kBlue);
    // Filled after upper, so blue at (60, 30), which lies in both, comes from the clip and not
    // from the order of drawing.
    FillClient(lower, kRed);
    EXPECT_EQ(Pixel(top, 60, 30), kBlue);
    EXPECT_EQ(Pixel(top, 20, 30), kRed);

    FillClient(inner, kRed);
    EXPECT_EQ(Pixel(top, 50, 20), kRed);
    EXPECT_EQ(Pixel(top, 89, 49), kRed);
    EXPECT_EQ(Pixel(top, 95, 30), kRed);  // the lower sibling, painted before
    EXPECT_NE(Pixel(top, 100, 70), kRed);  // outside both

    HDC dc = GetDC(lower);
    EXPECT_EQ(ReleaseDC(upper, dc), 0);  // not its DC
    EXPECT_EQ(ReleaseDC(lower, dc), 1);
    EXPECT_EQ(ReleaseDC(lower, dc), 0);  // already given back
}

TEST_F(PaintDc, TheSurfaceFollowsTheWindowSizeAndHiddenWindowsDrawNothing)
{
    HWND w = Make("w", WS_POPUP, nullptr, {0, 0, 100, 50});
    auto surface = vl::user::TopLevelSurface(w);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 100);
    FillClient(w, kRed);
    EXPECT_NE(Pixel(w, 5, 5), kRed);  // hidden

    SetWindowPos(w, nullptr, 0, 0, 160, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Fetched again, so the checks do not rest on the pointer taken before the resize.
    surface = vl::user::TopLevelSurface(w);
    EXPECT_EQ(surface->Width(), 160);
    EXPECT_EQ(surface->Height(), 90);

    HDC screen = GetDC(nullptr);  // for measuring only
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32A(screen, "abc", 3, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

} // namespace
