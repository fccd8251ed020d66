// The rows of a container's list: CItemEntry is one listed item, CNewItemEntry the row that
// makes a new item. The container owns its entries, asks them for texts, images, order and
// menus by sort code (0 is the item's name), and routes commands to them.
#pragma once

#include "afx/afxwin.h"
#include "comctl/listview.h"

class CItemContainer;

class CItemEntry : public CCmdTarget {
public:
    explicit CItemEntry(CItemContainer* pContainer);
    ~CItemEntry() override = default;

    virtual BOOL Rename(LPCSTR lpszNewName);
    virtual LPCSTR GetName() = 0;
    virtual BOOL DeleteItem();
    virtual int Compare(CItemEntry* pOther, int nSortCode);
    virtual void FillListItem(int nRow, LVITEMA* pItem, CString* pText);
    // The text stored for a sub-item when its row is inserted: NULL for none, or
    // LPSTR_TEXTCALLBACK to have the list ask GetColumnTextPtr later.
    virtual LPCSTR GetColumnText(int nSortCode, CString* pText) = 0;
    // The text shown and sorted by; owned by the entry.
    virtual LPCSTR GetColumnTextPtr(int nSortCode);
    virtual int GetImage();
    virtual UINT GetMenuId(int* pnSubMenu);
    virtual UINT GetDefaultCommand();
    // TRUE: the entry takes no part in an action on several entries.
    virtual BOOL IsSingleOnly() = 0;
    virtual BOOL CanEditLabel() = 0;
    virtual int SetImage(int nImage);
    virtual void ShowProperties();
    virtual void SetState(BOOL bSelected);
    virtual void Refresh();
    virtual void Open();
    // Runs the default command: posted to the frame, or offered to the entry first and then
    // sent to the frame.
    virtual LRESULT Open(BOOL bPost);
    virtual BOOL SupportsFormat(UINT nFormat);
    virtual void* GetFormatData(UINT nFormat, int* pnSize);
    virtual int GetSortKey();
    virtual int CompareKey(CItemEntry* pOther);
    virtual int CompareText(CItemEntry* pOther, int nSortCode);
    virtual int ReportError(int nCode, int nSeverity, DWORD dwExtra, LPCSTR lpszText);

    CWnd* GetOwnerWnd();
    HWND GetOwnerHwnd();
    CItemContainer* GetContainer() const { return m_pContainer; }

protected:
    void OnProperties() { ShowProperties(); }
    DECLARE_MESSAGE_MAP()

    CItemContainer* m_pContainer;  // not owned: the container owns this entry
    int m_nImage = -1;
    BOOL m_bReportErrors = TRUE;
};

class CNewItemEntry : public CItemEntry {
public:
    CNewItemEntry(CItemContainer* pContainer, UINT nLabelId);

    BOOL Rename(LPCSTR lpszNewName) override;
    LPCSTR GetName() override;
    LPCSTR GetColumnText(int nSortCode, CString* pText) override;
    BOOL IsSingleOnly() override;
    BOOL CanEditLabel() override;
    int GetSortKey() override;
    virtual int SetNewEntryImage(int nImage);
    virtual int GetNewEntryImage();
    // Makes a new item and its entry, added to the container when asked.
    virtual CItemEntry* CreateItem(BOOL bAddToContainer) = 0;

protected:
    void OnNewItem() { CreateItem(TRUE); }
    void OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()

    CString m_strLabel;
    int m_nNewEntryImage = 0;
};
