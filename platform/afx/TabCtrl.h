// The framework's wrapper of the tab control.
#pragma once

#include "afxwin.h"

#include "comctl/tab.h"

// Most calls become one message to m_hWnd, so the tabs are kept by the control and not by this
// object.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return TabCtrl_GetItemCount(m_hWnd); }
    BOOL InsertItem(int nItem, TC_ITEM* pTabCtrlItem)
    {
        // The message returns the new tab's index or -1; index 0 is a success, hence the
        // comparison.
        return TabCtrl_InsertItem(m_hWnd, nItem, pTabCtrlItem) >= 0;
    }
    BOOL InsertItem(int nItem, LPCSTR lpszItem);
    BOOL DeleteItem(int nItem) { return TabCtrl_DeleteItem(m_hWnd, nItem); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(::SendMessageA(m_hWnd, TCM_DELETEALLITEMS, 0, 0)); }
    // The caller sets the mask in pTabCtrlItem beforehand to choose the fields to be read.
    BOOL GetItem(int nItem, TC_ITEM* pTabCtrlItem) const
    {
        return static_cast<BOOL>(::SendMessageA(m_hWnd, TCM_GETITEMA, nItem, reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TC_ITEM* pTabCtrlItem)
    {
        return static_cast<BOOL>(::SendMessageA(m_hWnd, TCM_SETITEMA, nItem, reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    int GetCurSel() const { return TabCtrl_GetCurSel(m_hWnd); }
    // Returns the index selected before, or -1.
    int SetCurSel(int nItem) { return TabCtrl_SetCurSel(m_hWnd, nItem); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const { return TabCtrl_GetItemRect(m_hWnd, nItem, lpRect); }
    // TRUE turns a display area into the window rectangle it needs, FALSE the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { TabCtrl_AdjustRect(m_hWnd, bLarger, lpRect); }
};
