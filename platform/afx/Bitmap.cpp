/*
 * Makes bitmaps with the GDI calls and hands each resulting handle to AttachCreated, whose result
 * the caller receives.
 */
#include "Bitmap.h"

#include "DC.h"
#include "user/bitmaps.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadFrom(HINSTANCE hInst, LPCSTR lpszResourceName)
{
    return AttachCreated(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return AttachCreated(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // A null pDC is passed on as a null device context.
    return AttachCreated(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
