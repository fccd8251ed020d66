/*
 * Shows a bitmap in a borderless window centred on the screen. Create loads the picture and makes
 * the window, and OnCreate starts the timer. The timer and a click both lead to Close, whose
 * DestroyWindow ends in PostNcDestroy, where the object deletes itself. It must therefore be made
 * with new.
 */
#include "SplashWnd.h"

#include "vlmain.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd()
{
    if (m_hPicture)
        ::DeleteObject(m_hPicture);
}

BOOL CSplashWnd::Create()
{
    LPCSTR lpszName = MAKEINTRESOURCEA(IDB_SPLASH);
    m_hPicture = ::LoadBitmapA(AfxFindResourceHandle(lpszName, RT_BITMAP), lpszName);
    BITMAP info{};
    if (!m_hPicture || ::GetObjectA(m_hPicture, sizeof info, &info) != sizeof info)
        return FALSE;
    m_cxPicture = info.bmWidth;
    m_cyPicture = info.bmHeight;
    // On a screen 1920 wide, a picture 400 wide starts at (1920 - 400) / 2 = 760.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - m_cxPicture) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - m_cyPicture) / 2;
    return CreateEx(WS_EX_TOPMOST, NULL, "", WS_POPUP | WS_VISIBLE, x, y, m_cxPicture, m_cyPicture, NULL, NULL);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetTimer(kTimerId, kShowMilliseconds, NULL);
    return 0;
}

void CSplashWnd::OnPaint()
{
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run even when nothing can be drawn; otherwise the area stays invalid
    // and WM_PAINT keeps coming.
    HDC hdc = ::BeginPaint(m_hWnd, &paint);
    HDC memory = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = memory ? ::SelectObject(memory, m_hPicture) : nullptr;
    if (old) {
        ::BitBlt(hdc, 0, 0, m_cxPicture, m_cyPicture, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    if (memory)
        ::DeleteDC(memory);
    ::EndPaint(m_hWnd, &paint);
}

void CSplashWnd::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == kTimerId)
        Close();
    else
        CWnd::OnTimer(nIDEvent);
}

void CSplashWnd::OnLButtonDown(UINT, CPoint)
{
    Close();
}

void CSplashWnd::Close()
{
    KillTimer(kTimerId);
    // The object is deleted during this call, so no member may be used after it.
    DestroyWindow();
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}
