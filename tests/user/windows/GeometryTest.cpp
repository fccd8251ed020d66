// Rectangles, coordinates, z-order, positioning messages and show states.
#include "user/support/WindowTest.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

using Geometry = test::WindowTest;

// Moves, stacks, shows and hides windows and compares the resulting rectangles, order and messages
// with worked-out values. The fixture starts each test with a reset recorder, and tests that look
// at messages read them from there. Expected numbers rest on fixed frame sizes: 1 for a border, 4
// for a sizing frame and 18 for a caption. Positions of top-level windows are in screen
// coordinates, those of children in the client coordinates of their parent.
TEST_F(Geometry, ClientAreaLeavesOutTheFrameTheStyleAsksFor)
{
    struct Case {
        const char* what;
        DWORD style;
        RECT client;         // in client coordinates
        POINT screenOrigin;  // of the client area, window at (10, 20)
    };
    // The window is 100 by 50 at (10, 20). With WS_CAPTION, which includes the border, the height
    // is 50 - 2 - 18 = 30 and the client top 20 + 1 + 18 = 39. The sizable frame takes 4 a side:
    // 100 - 8 = 92 wide, 50 - 8 - 18 = 24 high, with the origin at (10 + 4, 20 + 4 + 18).
    const Case cases[] = {
        {"bare pop-up", WS_POPUP, {0, 0, 100, 50}, {10, 20}},
        {"bordered pop-up", WS_POPUP | WS_BORDER, {0, 0, 98, 48}, {11, 21}},
        {"captioned pop-up", WS_POPUP | WS_CAPTION, {0, 0, 98, 30}, {11, 39}},
        {"sizable overlapped", WS_OVERLAPPEDWINDOW, {0, 0, 92, 24}, {14, 42}},
    };
    for (const Case& c : cases) {
        HWND w = MakeWindow("w", c.style, nullptr, 10, 20, 100, 50);
        RECT client, window;
        GetClientRect(w, &client);
        GetWindowRect(w, &window);
        EXPECT_TRUE(EqualRect(&client, &c.client)) << c.what << " " << client.right << "x" << client.bottom;
        EXPECT_EQ(window.left, 10) << c.what;
        EXPECT_EQ(window.bottom, 70) << c.what;
        POINT p{0, 0};
        ClientToScreen(w, &p);
        EXPECT_EQ(p.x, c.screenOrigin.x) << c.what;
        EXPECT_EQ(p.y, c.screenOrigin.y) << c.what;
        DestroyWindow(w);
    }
}

TEST_F(Geometry, PointsMapBetweenNestedWindows)
{
    HWND top = MakeWindow("top", WS_POPUP | WS_BORDER, nullptr, 100, 100, 300, 200);
    HWND a = MakeWindow("a", WS_CHILD, top, 10, 10, 50, 50);
    HWND b = MakeWindow("b", WS_CHILD | WS_BORDER, top, 100, 20, 50, 50);
    POINT p{5, 5};
    // The border of top puts its client origin at (101, 101), so that of a is (111, 111) and that
    // of b, inside its own border, (202, 122). The point is (116, 116) on screen and (-86, -6) in
    // b.
    MapWindowPoints(a, b, &p, 1);
    EXPECT_EQ(p.x, 5 + 10 - 101);
    EXPECT_EQ(p.y, 5 + 10 - 21);
    POINT s{200, 150};
    ScreenToClient(a, &s);
    EXPECT_EQ(s.x, 200 - 111);
    EXPECT_EQ(s.y, 150 - 111);
    RECT r;
    GetWindowRect(b, &r);
    // The window rectangle includes b's own border, so it starts at 101 + 100, one less than its
    // client area.
    EXPECT_EQ(r.left, 201);
    EXPECT_EQ(r.top, 121);
}

// Lists the names of top-level windows from the top of the z-order down. Handles the recorder
// names "?" are left out, so windows foreign to the test do not disturb the comparison.
std::vector<std::string> Stack()
{
    std::vector<std::string> names;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const std::string name = Recorder::Get().Name(h);
        if (name != "?")
            names.push_back(name);
    }
    return names;
}

TEST_F(Geometry, ZOrderFollowsSetWindowPosAndKeepsTopmostWindowsAbove)
{
    HWND a = MakeWindow("a", WS_POPUP);
    HWND b = MakeWindow("b", WS_POPUP);
    HWND c = MakeWindow("c", WS_POPUP);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"c", "b", "a"}));
    // With these flags the zeros passed for position and size are ignored and only the order
    // changes.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"b", "a", "c"}));
    // The second argument is the window to stand below, so b lands directly under a.
    SetWindowPos(b, a, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"a", "b", "c"}));
    SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, keep);
    // HWND_TOP lifts a window that is not topmost only as far as the lowest topmost one, so a
    // stays below c.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Losing topmost puts c at the head of the ordinary windows, so the order looks the same; the
    // next step shows the difference, as b can now rise above it.
    SetWindowPos(c, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"c", "a", "b"}));
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), c);
}

TEST_F(Geometry, WindowPosChangingMayAlterThePlaceAndOnlyRealChangesAreReported)
{
    HWND w = MakeWindow("w", WS_POPUP, nullptr, 0, 0, 100, 50);
    Recorder::Get().On("w", WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // The WINDOWPOS is changed in place, and the window takes the size left there: a requested
        // width of 400 becomes 150, giving a right edge of 5 + 150 = 155.
        reinterpret_cast<WINDOWPOS*>(l)->cx = std::min(reinterpret_cast<WINDOWPOS*>(l)->cx, 150);
        return 0;
    });
    // Forgets the messages of creation; the handler set above stays in force for the move.
    Recorder::Get().Clear();
    MoveWindow(w, 5, 6, 400, 50, TRUE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 155);
    const auto sizes = Recorder::Get().Of("w", WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 150);
    EXPECT_EQ(Recorder::Get().Of("w", WM_MOVE).size(), 1u);

    Recorder::Get().Clear();
    // Same place and size as the window already has, so neither message may appear.
    MoveWindow(w, 5, 6, 150, 50, TRUE);
    EXPECT_TRUE(Recorder::Get().Of("w", WM_SIZE).empty());
    EXPECT_TRUE(Recorder::Get().Of("w", WM_MOVE).empty());
}

TEST_F(Geometry, MinimiseAndRestoreKeepTheNormalPlace)
{
    HWND w = MakeWindow("w", WS_OVERLAPPEDWINDOW, nullptr, 30, 40, 200, 100);
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // worked; this one was created hidden.
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(ShowWindow(w, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(w));
    const auto sizes = Recorder::Get().Of("w", WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));

    WINDOWPLACEMENT wp{};
    // The structure's length must be set before the call.
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The normal rectangle is reported even while the window is minimised: bottom is 40 + 100.
    EXPECT_EQ(wp.rcNormalPosition.left, 30);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 140);

    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_TRUE(EqualRect(&r, &wp.rcNormalPosition));

    wp.rcNormalPosition = {50, 60, 250, 160};
    wp.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(w, &wp));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(Geometry, VisibilityNeedsEveryAncestorAndHitTestingSkipsHiddenAndDisabledChildren)
{
    HWND top = MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 200);
    HWND shown = MakeWindow("shown", WS_CHILD | WS_VISIBLE, top, 0, 0, 50, 50);
    HWND hidden = MakeWindow("hidden", WS_CHILD, top, 60, 0, 50, 50);
    HWND disabled = MakeWindow("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, top, 120, 0, 50, 50);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(WindowFromPoint({10, 10}), shown);
    EXPECT_EQ(WindowFromPoint({70, 10}), top);
    EXPECT_EQ(WindowFromPoint({130, 10}), top);
    // Unlike WindowFromPoint, this search does not pass over disabled children.
    EXPECT_EQ(ChildWindowFromPoint(top, {130, 10}), disabled);
    ShowWindow(top, SW_HIDE);
    // The child keeps its own WS_VISIBLE; it counts as invisible because its parent is hidden.
    EXPECT_FALSE(IsWindowVisible(shown));
    EXPECT_EQ(WindowFromPoint({10, 10}), nullptr);
}

TEST_F(Geometry, ScreenMetricsAreFixed)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    // The full-screen client height is the screen less one caption, 750.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 768 - 18);
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0);
}

} // namespace
