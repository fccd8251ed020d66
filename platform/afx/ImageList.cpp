/*
 * Ties image list handles to objects through the calling thread's map, then passes the held handle
 * to the common controls for adding and drawing. Attaching fills both the member and the map and
 * detaching clears both, so the two calls belong on the same thread.
 */
#include "ImageList.h"

#include "DC.h"
#include "ThreadState.h"

// A temporary object reaches here with its handle already cleared by the map, so only an owner
// destroys the list.
CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return AfxGetThreadState()->m_imageListMap.FromHandle(hImageList);
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    return AfxGetThreadState()->m_imageListMap.LookupPermanent(hImageList);
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    if (m_hImageList)
        return FALSE;
    // Attach refuses a null handle, so a failed creation comes back as FALSE.
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    return AfxGetThreadState()->m_imageListMap.Attach(this, hImageList);
}

HIMAGELIST CImageList::Detach()
{
    return AfxGetThreadState()->m_imageListMap.Detach(this);
}

BOOL CImageList::DeleteImageList()
{
    // Detaching first leaves no handle behind, so a second call returns FALSE.
    HIMAGELIST hImageList = Detach();
    return hImageList ? ::ImageList_Destroy(hImageList) : FALSE;
}

int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
int CImageList::Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(CGdiObject::SafeHandle(pbmImage)), crMask);
}
int CImageList::Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const
{
    return ::ImageList_Draw(m_hImageList, nImage, pDC ? pDC->m_hDC : nullptr, pt.x, pt.y, nStyle);
}
