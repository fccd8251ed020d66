// Painting tests: the recording class with a class brush, and the pixels a window shows.
#pragma once

#include "user/support/WindowTest.h"

#include "user/WindowSurface.h"

namespace test {

// Recorded windows whose background is the highlight colour, so erasing shows.
inline constexpr const char* kPainted = "Painted";

class PaintTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Recorder::Proc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
        wc.lpszClassName = kPainted;
        RegisterClassA(&wc);
    }

    static HWND Make(const char* name, DWORD style, HWND parent, RECT r)
    {
        return MakeWindow(name, style, parent, r.left, r.top, r.right - r.left, r.bottom - r.top, kPainted);
    }

    // The colour at (x, y) of the top-level window's pixels, in its window coordinates.
    static COLORREF Pixel(HWND top, int x, int y)
    {
        return vl::gdi::ToColorRef(vl::user::TopLevelSurface(top)->At(x, y));
    }

    static int CountColor(HWND top, RECT area, COLORREF color)
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += Pixel(top, x, y) == color;
        return n;
    }

    static void Fill(HDC hdc, COLORREF color)
    {
        const RECT everything{-1000, -1000, 1000, 1000};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(hdc, &everything, brush);
        DeleteObject(brush);
    }

    // Fills all the window's client area may show through GetDC.
    static void FillClient(HWND hwnd, COLORREF color)
    {
        HDC dc = GetDC(hwnd);
        Fill(dc, color);
        ReleaseDC(hwnd, dc);
    }

    static size_t Count(const char* window, UINT message) { return Recorder::Get().Of(window, message).size(); }
};

inline const COLORREF kRed = RGB(255, 0, 0);
inline const COLORREF kBlue = RGB(0, 0, 255);

} // namespace test
