// What GDI, presenters and automation build on: the update state, the surface slot, the
// change listeners and the tree walk.
#include "user/support/WindowTest.h"

#include "user/WindowSeams.h"

using test::MakeWindow;
using test::Recorder;

namespace {

using Seams = test::WindowTest;

// Exercises the hooks other layers use on a window: its update state, its surface slot, the change
// listeners and the tree walk. The helper takes WM_PAINT from the queue, dispatches it and counts.
// It stops at five, because a window whose area is never validated would go on yielding paints
// without end.
int PaintsTaken(HWND hwnd)
{
    int paints = 0;
    MSG msg;
    while (PeekMessageA(&msg, hwnd, WM_PAINT, WM_PAINT, PM_REMOVE) && paints < 5) {
        ++paints;
        DispatchMessageA(&msg);
    }
    return paints;
}

TEST_F(Seams, InvalidPartsJoinUntilPaintedAndOnlyShownWindowsArePainted)
{
    HWND w = MakeWindow("w", WS_POPUP, nullptr, 0, 0, 200, 100);
    const RECT a{10, 10, 20, 20}, b{50, 5, 60, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, TRUE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    // The smallest rectangle around both parts: left and bottom come from a, top and right from b.
    const RECT joined{10, 5, 60, 20};
    EXPECT_TRUE(EqualRect(&update, &joined));
    EXPECT_EQ(PaintsTaken(w), 0);  // hidden

    vl::user::UpdateState state{};
    ASSERT_TRUE(vl::user::TakeUpdateState(w, &state));
    EXPECT_TRUE(EqualRect(&state.rect, &joined));
    // One of the two calls asked for erasing, and that is enough for the joined area.
    EXPECT_TRUE(state.erase);
    // Taking the state also clears it, so a second take finds nothing.
    EXPECT_FALSE(vl::user::TakeUpdateState(w, &state));

    ShowWindow(w, SW_SHOWNA);  // showing invalidates all of it
    EXPECT_EQ(PaintsTaken(w), 1);  // DefWindowProc validates
    InvalidateRect(w, nullptr, FALSE);
    Recorder::Get().Clear();
    // UpdateWindow sends WM_PAINT straight to the procedure, so no message loop is needed.
    UpdateWindow(w);
    EXPECT_EQ(Recorder::Get().Of("w", WM_PAINT).size(), 1u);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
}

TEST_F(Seams, ListenersHearChangesAndTheSurfaceGoesWithItsWindow)
{
    std::vector<std::pair<HWND, vl::user::WindowChange>> heard;
    // The listener writes to heard by reference, so it must be removed before heard goes out of
    // scope.
    const int id = vl::user::AddWindowListener([&](HWND h, vl::user::WindowChange c) { heard.emplace_back(h, c); });
    HWND w = MakeWindow("w", WS_POPUP);
    auto surface = std::make_shared<int>(7);
    std::weak_ptr<int> alive = surface;
    // Moved in, so the test keeps only the weak pointer and can see the surface released with the
    // window.
    ASSERT_TRUE(vl::user::SetWindowSurface(w, std::move(surface)));
    EXPECT_EQ(*std::static_pointer_cast<int>(vl::user::GetWindowSurface(w)), 7);
    SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("new"));
    DestroyWindow(w);
    vl::user::RemoveWindowListener(id);

    using C = vl::user::WindowChange;
    // The first text is the caption WM_NCCREATE sets.
    const std::vector<std::pair<HWND, C>> expected = {{w, C::Created}, {w, C::Text}, {w, C::Text}, {w, C::Destroyed}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(alive.expired());
    EXPECT_FALSE(vl::user::SetWindowSurface(w, nullptr));
}

TEST_F(Seams, TheWalkGoesDepthFirstWithDepthsAndStopsWhenAsked)
{
    HWND top = MakeWindow("top", WS_POPUP);
    HWND a = MakeWindow("a", WS_CHILD, top);
    HWND inner = MakeWindow("inner", WS_CHILD, a);
    HWND b = MakeWindow("b", WS_CHILD, top);
    std::vector<std::pair<HWND, int>> seen;
    vl::user::WalkWindows(top, [&](HWND h, int depth) {
        seen.emplace_back(h, depth);
        return true;
    });
    // Children made earlier stand higher in the z-order.
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, int>>{{a, 0}, {inner, 1}, {b, 0}}));
    seen.clear();
    vl::user::WalkWindows(top, [&](HWND h, int depth) {
        seen.emplace_back(h, depth);
        // Returning false ends the whole walk, not just this branch: b is never reached.
        return h != inner;
    });
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
