// CBitmap: a bitmap handle owned by a framework object, loaded from the resources the
// framework searches or made to match a device context.
#pragma once

#include "GdiObject.h"
#include "ModuleState.h"

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP hBitmap) { return FromHandleAs<CBitmap>(hBitmap); }

    // From the calling module's resource handle, else the module itself.
    BOOL LoadBitmap(LPCSTR lpszResourceName)
    {
        return LoadFrom(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName);
    }
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
    BOOL LoadFrom(HINSTANCE hInst, LPCSTR lpszResourceName);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
