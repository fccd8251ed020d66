// The framework's DCs of a window: painting a picture in WM_PAINT through a memory DC, as a
// splash window does, drawing on the client area outside WM_PAINT, and a window's font.
#include "GdiIds.h"

#include "afx/afxwin.h"

#include <gtest/gtest.h>

namespace {

// The colour at (x, y) of the window's client area as it shows.
COLORREF PixelOf(HWND hWnd, int x, int y)
{
    // A DC straight from the system, apart from the framework's own classes, so the check sees
    // what really reached the window.
    HDC hdc = ::GetDC(hWnd);
    const COLORREF colour = ::GetPixel(hdc, x, y);
    ::ReleaseDC(hWnd, hdc);
    return colour;
}

// Paints its bitmap at the top left corner and notes two DC pointers while it does. The DC is gone
// when OnPaint returns, so a test may compare those pointers but not follow them.
class CPictureWnd : public CWnd {
public:
    CBitmap m_picture;
    CDC* m_pPaintDC = nullptr;      // what CDC::FromHandle gave for the painting DC
    CDC* m_pPaintObject = nullptr;  // the CPaintDC itself

protected:
    afx_msg void OnPaint()
    {
        // The constructor begins the paint and the destructor ends it, so the early returns below
        // still validate the window.
        CPaintDC dc(this);
        m_pPaintObject = &dc;
        m_pPaintDC = CDC::FromHandle(dc.m_ps.hdc);
        CDC memory;
        if (!memory.CreateCompatibleDC(&dc))
            return;
        CBitmap* pOld = memory.SelectObject(&m_picture);
        if (!pOld)
            return;
        dc.BitBlt(0, 0, 2, 2, &memory, 0, 0, SRCCOPY);
        // The picture has to leave the memory DC before that DC goes: a bitmap can be in one DC at
        // a time, and the next paint selects it again.
        memory.SelectObject(pOld);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPictureWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WindowDC, PaintingCopiesAPictureThroughAMemoryDC)
{
    CPictureWnd wnd;
    // Loaded before the window exists, since the first WM_PAINT already copies from it.
    ASSERT_TRUE(wnd.m_picture.LoadBitmap(IDB_PICTURE));
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "picture", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL));
    // Sends WM_PAINT at once; this test runs no message loop that would deliver it.
    wnd.UpdateWindow();

    EXPECT_EQ(wnd.m_pPaintDC, wnd.m_pPaintObject) << "the painting DC is attached to its CPaintDC";
    // The four pixels differ in colour, so a picture that is upside down, mirrored or has red and
    // blue exchanged would fail.
    const struct {
        int x, y;
        COLORREF colour;
    } kPixels[] = {
        {0, 0, RGB(255, 0, 0)}, {1, 0, RGB(0, 255, 0)}, {0, 1, RGB(0, 0, 255)}, {1, 1, RGB(255, 255, 255)},
    };
    for (const auto& p : kPixels)
        EXPECT_EQ(PixelOf(wnd.m_hWnd, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE)) << "EndPaint validated the window";
    wnd.DestroyWindow();
}

TEST(WindowDC, AClientDCDrawsOnTheWindowAndIsGivenBack)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "client", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL));
    // Gets the pending paint done first, so that it can't wipe out the green drawn below.
    wnd.UpdateWindow();
    HDC hdc = nullptr;
    {
        CClientDC dc(&wnd);
        // The plain handle outlives the object, which lets the test try to release it a second
        // time.
        hdc = dc.m_hDC;
        CBrush green(RGB(0, 128, 0));
        const RECT all{0, 0, 20, 20};
        dc.FillRect(&all, &green);
        EXPECT_EQ(CDC::FromHandle(hdc), &dc);
    }
    EXPECT_EQ(PixelOf(wnd.m_hWnd, 5, 5), RGB(0, 128, 0));
    EXPECT_EQ(::ReleaseDC(wnd.m_hWnd, hdc), 0) << "the DC went back when the object did";

    // A null window gives the DC of the whole screen, enough for measuring text.
    CClientDC screen(nullptr);
    EXPECT_GT(screen.GetTextExtent("Wide text", 9).cx, screen.GetTextExtent("W", 1).cx);
    wnd.DestroyWindow();
}

TEST(WindowDC, AWindowsFontIsTheObjectThatSetIt)
{
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "Edit", "", WS_POPUP, 0, 0, 50, 20, NULL, NULL));
    // A control that was given no font draws with the system's and reports none.
    EXPECT_EQ(edit.GetFont(), nullptr);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif"));
    edit.SetFont(&font);
    EXPECT_EQ(edit.GetFont(), &font);
    // The window goes before `font`, which is destroyed at the end of the scope, so the control is
    // not left with a deleted font.
    edit.DestroyWindow();
}

} // namespace
