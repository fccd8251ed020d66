// CListCtrl: the list view of the common controls as a framework window.
#pragma once

#include "Controls.h"
#include "ImageList.h"
#include "String.h"
#include "Wnd.h"

#include "comctl/listview.h"

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    int GetSelectedCount() const;
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    int InsertItem(const LVITEMA* pItem);
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    BOOL SetItem(const LVITEMA* pItem);
    BOOL GetItem(LVITEMA* pItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    int GetNextItem(int nItem, int nFlags) const;
    int FindItem(const LVFINDINFOA* pFindInfo, int nStart = -1) const;
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int HitTest(POINT pt, UINT* pFlags = nullptr) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const;
    BOOL SetItemPosition(int nItem, POINT pt);
    BOOL Arrange(UINT nCode);
    BOOL Update(int nItem);
    int GetStringWidth(LPCSTR lpsz) const;
    CEdit* EditLabel(int nItem);
    // The label's edit while a label is edited, else NULL.
    CEdit* GetEditControl() const;
    // The lists stay the caller's objects; the one set before is returned.
    CImageList* SetImageList(CImageList* pImageList, int nImageList);
    CImageList* GetImageList(int nImageList) const;
    // A new image list the caller deletes; NULL when none can be made.
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
};
