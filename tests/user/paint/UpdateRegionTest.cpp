// The update region: invalidation and validation, what reaches children, and when and in
// what order WM_PAINT comes.
#include "user/paint/PaintFixture.h"

#include "gdi/DrawingObjects.h"

using namespace test;

namespace {

using UpdateRegion = PaintTest;

// The tests invalidate windows and then either look at the region left over or count the messages
// that painting caused. UpdateOf copies a window's update region into a plain value and frees the
// handle; it passes FALSE so that asking does not erase. Where windows are visible, Pump first
// uses up the painting that creation caused, and Clear forgets its messages, so that what follows
// has one cause. RedrawWindow is checked without a pump, since its flags decide what is painted
// before it returns.
vl::gdi::Region UpdateOf(HWND hwnd)
{
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, rgn, FALSE);
    vl::gdi::Region region;
    vl::gdi::ReadRegion(rgn, &region);
    DeleteObject(rgn);
    return region;
}

TEST_F(UpdateRegion, InvalidPartsJoinValidPartsLeaveHolesAndAllIsClippedToTheClientArea)
{
    HWND w = Make("w", WS_POPUP, nullptr, {0, 0, 100, 50});
    // Clipped to the 100 by 50 client area, a becomes {0, 0, 40, 30} and b becomes {90, 40, 100,
    // 50}.
    const RECT a{-20, -20, 40, 30}, hole{10, 10, 20, 20}, b{90, 40, 300, 300};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    ValidateRect(w, &hole);

    const vl::gdi::Region update = UpdateOf(w);
    EXPECT_TRUE(update.Contains(0, 0));
    EXPECT_TRUE(update.Contains(39, 29));
    EXPECT_FALSE(update.Contains(15, 15));  // validated
    EXPECT_TRUE(update.Contains(99, 49));
    EXPECT_FALSE(update.Contains(60, 20));
    RECT box;
    // The box is the bounds of both parts, hence the whole client area, although (60, 20) between
    // them is valid.
    EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
    const RECT bounds{0, 0, 100, 50};
    EXPECT_TRUE(EqualRect(&box, &bounds));

    // Covers all that is left of a, hole included, so only b's corner stays invalid.
    HRGN rest = CreateRectRgn(0, 0, 40, 30);
    ValidateRgn(w, rest);
    DeleteObject(rest);
    EXPECT_EQ(GetUpdateRgn(w, nullptr, FALSE), ERROR);  // not a region
    const vl::gdi::Region left = UpdateOf(w);
    EXPECT_FALSE(left.Contains(0, 0));
    EXPECT_TRUE(left.Contains(95, 45));

    ValidateRect(w, nullptr);
    EXPECT_FALSE(GetUpdateRect(w, &box, FALSE));
    // The rectangle is written even when there is nothing to update, replacing the bounds from
    // before.
    EXPECT_TRUE(IsRectEmpty(&box));
}

TEST_F(UpdateRegion, StaleWindowsAndRegionsAreRefused)
{
    HWND w = Make("w", WS_POPUP, nullptr, {0, 0, 10, 10});
    DestroyWindow(w);
    // Cleared first, so the error read below was set by InvalidateRect.
    SetLastError(0);
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(ValidateRgn(w, nullptr));
    EXPECT_FALSE(RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE));
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(w, &ps), nullptr);

    HWND live = Make("live", WS_POPUP, nullptr, {0, 0, 10, 10});
    HRGN rgn = CreateRectRgn(0, 0, 5, 5);
    DeleteObject(rgn);
    EXPECT_FALSE(InvalidateRgn(live, rgn, TRUE));
    // A null region means the whole client area, so this also shows that the deleted handle was
    // not taken for null.
    EXPECT_FALSE(GetUpdateRect(live, nullptr, FALSE));
}

TEST_F(UpdateRegion, PaintComesAfterEverythingElseAndParentsPaintBeforeTheirChildren)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, top, {10, 10, 60, 40});
    Pump();
    Recorder::Get().Clear();

    InvalidateRect(top, nullptr, TRUE);  // no WS_CLIPCHILDREN: the child is covered too
    // Posted after the invalidation, yet it arrives first: WM_PAINT is only made once no posted
    // message waits.
    PostMessageA(child, WM_USER, 0, 0);
    Pump();
    // The erase follows its WM_PAINT because BeginPaint sends it while the paint is being handled.
    // It shows as 20, its number, as NameOf has no name for it.
    EXPECT_EQ(Recorder::Get().Sequence({WM_USER, WM_PAINT, WM_ERASEBKGND}),
              (std::vector<std::string>{"child:WM_USER", "top:WM_PAINT", "top:20", "child:WM_PAINT", "child:20"}));
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));

    // A parent that clips its children paints apart from them.
    SetWindowLongA(top, GWL_STYLE, GetWindowLongA(top, GWL_STYLE) | WS_CLIPCHILDREN);
    Recorder::Get().Clear();
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    EXPECT_EQ(Count("top", WM_PAINT), 1u);
    EXPECT_EQ(Count("child", WM_PAINT), 0u);
}

TEST_F(UpdateRegion, ShowingMovingAndHidingInvalidateWhatTheyExpose)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, top, {10, 10, 60, 40});
    Pump();
    // The child goes from {10, 10, 60, 40} to {100, 50, 150, 80}; the zero size is ignored because
    // of SWP_NOSIZE.
    SetWindowPos(child, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(UpdateOf(top).Contains(20, 20));  // where it was
    EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));  // drawn again where it is
    // Paints what the move exposed, so the region checked next comes from hiding alone.
    Pump();
    ShowWindow(child, SW_HIDE);
    EXPECT_TRUE(UpdateOf(top).Contains(120, 60));
    Pump();
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
}

struct RedrawCase {
    const char* name;
    UINT flags;
    bool parentClipsChildren;
    // Messages expected by the time RedrawWindow returns. The erases of both windows are added up,
    // while frames counts WM_NCPAINT for top only.
    size_t topPaints, childPaints, erases, frames;
};

TEST_F(UpdateRegion, RedrawWindowFlagsChooseWhatIsInvalidatedAndWhatIsPaintedNow)
{
    // Erasing with children gives 2, one for each window. RDW_ERASENOW erases without any
    // WM_PAINT, and RDW_ALLCHILDREN reaches the child even though its parent clips it.
    const RedrawCase cases[] = {
        {"invalidate only waits", RDW_INVALIDATE, false, 0, 0, 0, 0},
        {"update now paints", RDW_INVALIDATE | RDW_UPDATENOW, false, 1, 1, 0, 0},
        {"erase", RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW, false, 1, 1, 2, 0},
        {"clipped children stay", RDW_INVALIDATE | RDW_UPDATENOW, true, 1, 0, 0, 0},
        {"all children", RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN, true, 1, 1, 0, 0},
        {"no children", RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN, false, 1, 0, 0, 0},
        {"frame", RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN, false, 1, 0, 0, 1},
        {"erase now", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN, false, 0, 0, 1, 0},
        {"validate", RDW_VALIDATE | RDW_UPDATENOW, false, 0, 0, 0, 0},
    };
    for (const RedrawCase& c : cases) {
        const DWORD clip = c.parentClipsChildren ? WS_CLIPCHILDREN : 0;
        HWND top = Make("top", WS_POPUP | WS_VISIBLE | clip, nullptr, {0, 0, 200, 100});
        Make("child", WS_CHILD | WS_VISIBLE, top, {10, 10, 60, 40});
        Pump();
        Recorder::Get().Clear();
        // Validation needs something invalid to remove; without this the case would pass even if
        // RDW_VALIDATE did nothing.
        if (c.flags & RDW_VALIDATE)
            InvalidateRect(top, nullptr, FALSE);
        RedrawWindow(top, nullptr, nullptr, c.flags);
        EXPECT_EQ(Count("top", WM_PAINT), c.topPaints) << c.name;
        EXPECT_EQ(Count("child", WM_PAINT), c.childPaints) << c.name;
        EXPECT_EQ(Count("top", WM_ERASEBKGND) + Count("child", WM_ERASEBKGND), c.erases) << c.name;
        EXPECT_EQ(Count("top", WM_NCPAINT), c.frames) << c.name;
        if (c.flags & RDW_VALIDATE) {
            EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE)) << c.name;
        }
        // Takes the child with it, so the next case can use the same two names for new windows.
        DestroyWindow(top);
    }
}

} // namespace
