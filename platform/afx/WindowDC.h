// The framework's DCs of a window: CPaintDC between BeginPaint and EndPaint for WM_PAINT,
// CClientDC over the client area (the screen's for a NULL window) until it goes. Both throw
// CResourceException when the window manager gives no DC.
#pragma once

#include "DC.h"
#include "Wnd.h"

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
