// The window that shows a container: a child of class "VLCONTAINER" holding one list view.
// It knows nothing of item kinds; every notification of the list becomes a call on the
// container, and rows carry their entry as parameter with texts and images asked for on
// demand.
#pragma once

#include "AbsContainer.h"

#include "afx/FrameWnd.h"
#include "afx/afxcmn.h"

#define VL_CONTAINER_CLASS "VLCONTAINER"
#define VL_CONTAINER_LIST_ID 0xE900

// The list view of a container window; its view is the style's two low bits.
class CContainerListCtrl : public CListCtrl {
public:
    int GetView() const { return static_cast<int>(GetStyle() & LVS_TYPEMASK); }
    void SetView(int nView) { ModifyStyle(LVS_TYPEMASK, static_cast<DWORD>(nView) & LVS_TYPEMASK); }
    BOOL HasStyle(DWORD dwStyle) const { return (GetStyle() & dwStyle) == dwStyle; }
    void SetStyleBits(DWORD dwStyle, BOOL bOn) { ModifyStyle(bOn ? 0 : dwStyle, bOn ? dwStyle : 0); }
};

class CContainerListWnd : public CFrameWnd {
public:
    // bDeleteOnDestroy: the object deletes itself once its window is gone.
    explicit CContainerListWnd(BOOL bDeleteOnDestroy = FALSE);

    virtual BOOL Create(CAbsContainer* pContainer, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                        CWnd* pMessageBar);
    virtual void SetViewType(int nView);
    virtual int GetViewType();
    virtual BOOL HasViewImages(int nView);
    virtual void Arrange(int nCode);
    // The list view's styles the container and the commands change.
    BOOL GetAutoArrange() { return m_list.HasStyle(LVS_AUTOARRANGE); }
    void SetAutoArrange(BOOL bOn) { m_list.SetStyleBits(LVS_AUTOARRANGE, bOn); }
    void SetShareImageLists(BOOL bOn) { m_list.SetStyleBits(LVS_SHAREIMAGELISTS, bOn); }
    void SetEditLabels(BOOL bOn) { m_list.SetStyleBits(LVS_EDITLABELS, bOn); }
    BOOL SetImageList(int nType, HIMAGELIST hList);
    HIMAGELIST GetImageList(int nType);
    virtual int GetColumnWidth(int nColumn);
    virtual BOOL SortItems(int nSortCode);
    // Deletes every row; bFill inserts one row per entry of the container again.
    virtual BOOL Refill(BOOL bFill);
    virtual void UpdateEntry(CItemEntry* pEntry);
    virtual void UpdateRow(int nRow);
    virtual BOOL InsertEntryRow(int nIndex);
    virtual int AppendLastRow();
    virtual BOOL DeleteEntryRow(CItemEntry* pEntry);
    virtual BOOL DeleteRow(int nRow);
    virtual HWND EditLabel(CItemEntry* pEntry);
    virtual HWND EditRow(int nRow);
    virtual BOOL GetItemEntry(int nRow, CItemEntry** ppEntry);
    virtual int FindEntry(CItemEntry* pEntry);
    virtual UINT GetEntryState(CItemEntry* pEntry, UINT nMask);
    virtual BOOL SelectEntry(CItemEntry* pEntry, BOOL bSelect);
    virtual BOOL SelectRow(int nRow, BOOL bSelect);
    virtual int GetSelectedCount();
    // The next selected row after nRow (-1 from the start); -1 when none.
    int GetNextSelectedRow(int nRow);
    virtual BOOL GetEntryRect(CItemEntry* pEntry, RECT* pRect, int nCode);
    virtual BOOL GetRowRect(int nRow, RECT* pRect, int nCode);
    virtual BOOL Populate();
    virtual BOOL SetImageLists();
    virtual BOOL InsertColumns();
    virtual BOOL FillRows();
    virtual int CompareItems(LPARAM lParamA, LPARAM lParamB);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CWnd* GetMessageBar() override { return m_pMessageBar; }
    CAbsContainer* GetContainer() const { return m_pContainer; }
    CContainerListCtrl& GetListCtrl() { return m_list; }
    int GetColumnCount() const { return m_nColumnCount; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);
    void OnEnable(BOOL bEnable);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnSortAndShow(WPARAM wParam, LPARAM lParam);
    void OnViewCommand(UINT nID);
    void OnUpdateViewCommand(CCmdUI* pCmdUI);
    void OnAutoArrange();
    void OnUpdateAutoArrange(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HandleListNotify(NMHDR* pHeader, LRESULT* pResult);
    void DragNotify(NMLISTVIEW* pInfo, BOOL bRight);
    // Where a menu asked for from the keyboard appears: at the first selected row.
    CPoint KeyboardMenuPoint();
    static int CALLBACK CompareCallback(LPARAM lParamA, LPARAM lParamB, LPARAM lParamSort);

    CAbsContainer* m_pContainer = nullptr;  // not owned
    CContainerListCtrl m_list;
    int m_nSortCode = 0;
    CWnd* m_pMessageBar = nullptr;          // not owned
    int m_nColumnCount = 0;
    BOOL m_bDeleteOnDestroy;
};
