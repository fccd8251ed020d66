/*
 * Wraps device context calls and ties each handle to its object through the calling thread's
 * m_dcMap. Attach, Detach and FromHandle all use that map, so an object should be attached and
 * detached on the same thread. The drawing and text calls pass straight to the platform with
 * m_hDC, while the SelectObject overloads share one template that turns the replaced handle back
 * into an object.
 */
#include "DC.h"

#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// The calling thread's object for the handle that hNew replaced in hDC, as class T.
template <class T>
T* SelectAs(HDC hDC, const CGdiObject* pNew)
{
    // Null comes back either when the selection failed or when the replaced object is not a T.
    HGDIOBJ hOld = ::SelectObject(hDC, CGdiObject::SafeHandle(pNew));
    return hOld ? dynamic_cast<T*>(CGdiObject::FromHandle(hOld)) : nullptr;
}

} // namespace

CDC::~CDC()
{
    // An attached context is deleted with its object, so Detach first when the handle belongs to
    // someone else.
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return AfxGetThreadState()->m_dcMap.FromHandle(hDC);
}

BOOL CDC::Attach(HDC hDC)
{
    return AfxGetThreadState()->m_dcMap.Attach(this, hDC);
}

HDC CDC::Detach()
{
    return AfxGetThreadState()->m_dcMap.Detach(this);
}

BOOL CDC::DeleteDC()
{
    // Detached before deletion, so the map never pairs this object with a dead handle.
    HDC hDC = Detach();
    return hDC ? ::DeleteDC(hDC) : FALSE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Refused while a handle is held, since attaching another would lose track of the first.
    if (m_hDC)
        return FALSE;
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

CPen* CDC::SelectObject(CPen* pPen) { return SelectAs<CPen>(m_hDC, pPen); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return SelectAs<CBrush>(m_hDC, pBrush); }
CFont* CDC::SelectObject(CFont* pFont) { return SelectAs<CFont>(m_hDC, pFont); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return SelectAs<CBitmap>(m_hDC, pBitmap); }

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hStock = ::GetStockObject(nIndex);
    // Without a stock object nothing is selected, and the context keeps what it had.
    HGDIOBJ hOld = hStock ? ::SelectObject(m_hDC, hStock) : nullptr;
    return CGdiObject::FromHandle(hOld);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source suits raster operations that use none, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(CGdiObject::SafeHandle(pBrush)));
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // With DT_CALCRECT this draws nothing and changes lpRect to fit the text.
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    CSize size;
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return size;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
// Returns the previous colour, so a caller can restore it.
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
