// CImageList: an image list of the common controls owned by a framework object. As with
// windows, the calling thread's map gives a handle no object holds a temporary one.
#pragma once

#include "Object.h"

#include "comctl/imagelist.h"

class CBitmap;
class CDC;

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    // NULL for a NULL handle.
    static CImageList* FromHandle(HIMAGELIST hImageList);
    static CImageList* FromHandlePermanent(HIMAGELIST hImageList);

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    int GetImageCount() const;
    int Add(HICON hIcon);
    // The bitmap's pixels of crMask are transparent; the bitmap stays the caller's.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Replace(int nImage, HICON hIcon);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;
};
