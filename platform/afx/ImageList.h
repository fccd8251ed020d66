// CImageList: an image list of the common controls owned by a framework object.
#pragma once

#include "Object.h"

#include "comctl/imagelist.h"

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    int GetImageCount() const;
    int Add(HICON hIcon);
    int Add(HBITMAP hbmImage, COLORREF crMask);
    int Replace(int nImage, HICON hIcon);
    BOOL Draw(HDC hdc, int nImage, POINT pt, UINT nStyle) const;
};
