// What DefWindowProc paints outside the client area, and the colours it gives controls.
#include "user/paint/PaintFixture.h"

using namespace test;

namespace {

using Frame = PaintTest;

// Windows are created on the desktop and pumped until they have painted, and then single pixels
// are compared with the system colours. Pixel reads in window coordinates, so (0, 0) is the outer
// corner of the frame and not of the client area. The colour test at the end reads no pixels: it
// sends the WM_CTLCOLOR messages to DefWindowProcA itself and looks at the brush returned and at
// what was set in the DC.
TEST_F(Frame, TheCaptionShowsWhetherTheWindowIsActiveWithItsTitleInWhite)
{
    HWND main = Make("Main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, {0, 0, 200, 120});
    Pump();
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const RECT bar{frame, frame, 200 - frame, frame + caption};
    // Sampled near the right end, where the short title does not reach, so this is the caption's
    // background.
    EXPECT_EQ(Pixel(main, 190, frame + caption / 2), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_GT(CountColor(main, bar, GetSysColor(COLOR_CAPTIONTEXT)), 20);
    EXPECT_EQ(Pixel(main, frame + 5, frame + caption + 5), GetSysColor(COLOR_HIGHLIGHT));  // the client area, erased

    // The raised thick frame: light and white rings top-left, black and grey bottom-right.
    EXPECT_EQ(Pixel(main, 0, 60), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Pixel(main, 1, 60), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(main, 199, 60), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(Pixel(main, 198, 60), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(main, 2, 60), GetSysColor(COLOR_ACTIVEBORDER));

    // Creating a second visible window takes the activation from the first. It starts at x 300,
    // clear of the first one.
    HWND other = Make("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, {300, 0, 500, 120});
    Pump();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Pixel(main, 190, frame + caption / 2), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(Pixel(other, 190, frame + caption / 2), GetSysColor(COLOR_ACTIVECAPTION));

    SetWindowTextA(main, "");  // the caption is drawn again at once, without its title
    // No Pump comes before this count, so the redraw has to happen inside SetWindowTextA.
    EXPECT_EQ(CountColor(main, bar, GetSysColor(COLOR_INACTIVECAPTIONTEXT)), 0);
}

TEST_F(Frame, BordersAndTheClientEdgeAreDrawnAroundTheClientArea)
{
    HWND bordered = Make("b", WS_POPUP | WS_BORDER | WS_VISIBLE, nullptr, {0, 0, 50, 40});
    HWND dialog = Make("d", WS_POPUP | WS_DLGFRAME | WS_VISIBLE, nullptr, {0, 0, 50, 40});
    // MakeWindow passes no extended style, so the name that Recorder gives to early messages is
    // set and cleared by hand here.
    Recorder::Creating() = "e";
    HWND edged = CreateWindowExA(WS_EX_CLIENTEDGE, kPainted, "e", WS_CHILD | WS_VISIBLE, 5, 5, 30, 20, dialog, nullptr,
                                 nullptr, nullptr);
    Recorder::Creating().clear();
    Pump();
    EXPECT_EQ(Pixel(bordered, 0, 20), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(Pixel(dialog, 0, 20), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Pixel(dialog, 49, 20), GetSysColor(COLOR_3DDKSHADOW));

    RECT client;
    GetClientRect(edged, &client);
    EXPECT_EQ(client.right, 30 - 2 * GetSystemMetrics(SM_CXEDGE));
    // The child's frame starts at dialog (1 + 5, 1 + 5): the sunken edge, shadow top-left.
    EXPECT_EQ(Pixel(dialog, 6, 15), GetSysColor(COLOR_BTNSHADOW));
    // The child is 30 wide and starts at x 6, so its last column is 6 + 29 = 35.
    EXPECT_EQ(Pixel(dialog, 6 + 29, 15), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(dialog, 6 + 2, 15), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Frame, ControlsGetTheSystemColoursForTheirKind)
{
    struct Case { UINT message; int back; };
    const Case cases[] = {
        {WM_CTLCOLOREDIT, COLOR_WINDOW},   {WM_CTLCOLORLISTBOX, COLOR_WINDOW}, {WM_CTLCOLORBTN, COLOR_3DFACE},
        {WM_CTLCOLORDLG, COLOR_3DFACE},    {WM_CTLCOLORSTATIC, COLOR_3DFACE},  {WM_CTLCOLORMSGBOX, COLOR_3DFACE},
        {WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR},
    };
    HWND w = Make("w", WS_POPUP, nullptr, {0, 0, 10, 10});
    HDC dc = GetDC(w);
    for (const Case& c : cases) {
        // Colours unlike the expected ones, set again for each case, show that the message itself
        // changed the DC.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        const LRESULT brush = DefWindowProcA(w, c.message, reinterpret_cast<WPARAM>(dc), 0);
        // Compares handles: a new brush of the same colour would not pass.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.back)) << c.message;
        EXPECT_EQ(GetBkColor(dc), GetSysColor(c.back)) << c.message;
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT)) << c.message;
    }
    ReleaseDC(w, dc);
}

} // namespace
