// The container base that every kind's container builds on: columns, sort map, image lists,
// the entries (owned), the selection, the view state kept in the kind's profile section,
// and the list commands (new item, delete, properties, open, rename, sort, refresh). Where
// the items come from is left to the derived containers (LoadEntries, CreateNewEntry).
#pragma once

#include "AbsContainer.h"
#include "ContainerSelection.h"

#include <array>
#include <map>
#include <vector>

class CItemContainer : public CAbsContainer {
public:
    CItemContainer();
    ~CItemContainer() override;
    CItemContainer(const CItemContainer&) = delete;
    CItemContainer& operator=(const CItemContainer&) = delete;

    BOOL Initialize() override;
    BOOL AttachWindow(CContainerListWnd* pWnd) override;
    BOOL DetachWindow() override;
    BOOL Refresh() override;
    BOOL SupportsDirectory() override;
    BOOL ChangeDirectory(LPCSTR lpszDirectory) override;
    int GetDirectory(LPSTR lpszBuffer, int* pnSize) override;
    void GetDirectory(CString& strOut) override;
    HIMAGELIST GetImageList(int nType) override;
    BOOL GetColumnInfo(int nColumn, int* pnFormat, CString* pTitle, int* pnWidth) override;
    BOOL GetItemInfo(int nIndex, LVITEMA* pItem, CString* pText) override;
    int GetEntryCount() override;
    LPCSTR GetSubItemText(int nIndex, CItemEntry* pEntry, int nColumn, CString* pText) override;
    int LoadLastView() override;
    int LoadLastSort() override;
    int CompareEntries(CItemEntry* pA, CItemEntry* pB, int nSortCode) override;
    BOOL CanEditLabel(LVITEMA* pItem) override;
    void OnGetDispInfo(LVITEMA* pItem) override;
    void OnColumnClick(int nColumn) override;
    void OnDoubleClick(int nIndex, CItemEntry* pEntry) override;
    void OnItemChanged(NMLISTVIEW* pChange) override;
    void OnViewChanged(int nNewView, int nOldView) override;
    void OnKeyDown(NMLVKEYDOWN* pKey) override;
    void OnBeginDrag(int nIndex, CItemEntry* pEntry, int x, int y) override;
    void OnBeginRDrag(int nIndex, CItemEntry* pEntry, int x, int y) override;
    void OnEndLabelEdit(LVITEMA* pItem) override;
    UINT GetBackgroundMenu(int* pnSubMenu, HWND* phOwner) override;
    UINT GetEntryMenu(int nIndex, CItemEntry* pEntry, int* pnSubMenu, HWND* phOwner) override;
    UINT GetSelectionMenu(int* pnSubMenu, HWND* phOwner) override;
    BOOL LoadColumnTitles() override;
    BOOL BuildSortMap() override;
    BOOL Reload() override;
    BOOL CreateImageLists() override;
    BOOL NewItem() override;
    BOOL DeleteSelected() override;
    BOOL ShowSelectedProperties() override;
    BOOL OpenSelected() override;
    BOOL AddEntry(CItemEntry* pEntry) override;
    BOOL SetEntryState(CItemEntry* pEntry, BOOL bSelected) override;
    CItemEntry* CreateNewEntry() override;
    void UpdateEntry(CItemEntry* pEntry) override;
    HWND GetFrameHwnd() override;
    CWnd* GetFrameWnd() override;
    HWND GetOwnerHwnd(HWND hWnd) override;
    CWnd* GetOwnerWnd(CWnd* pWnd) override;
    void SaveViewState() override;
    void SaveLastSort() override;
    void SaveLastView() override;
    void SaveColumnWidths() override;

    // Selection first (the single selected entry), then the container's own map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SortBy(int nSortCode);
    void ClearEntries();
    BOOL RemoveEntry(CItemEntry* pEntry);
    BOOL HasEntry(CItemEntry* pEntry) const;

    CContainerListWnd* GetWindow() const { return m_pWnd; }
    CContainerSelection& GetSelection() { return m_selection; }
    int GetSortCode() const { return m_nSortCode; }
    int GetColumnCount() const { return static_cast<int>(m_columnTitles.size()); }
    // The entries in load order; the container owns them.
    const std::vector<CItemEntry*>& Entries() const { return m_entries; }

protected:
    // The sort code of a column; FALSE when the column has none.
    BOOL LookupSortCode(int nColumn, int* pnSortCode) const;
    int ProfileInt(LPCSTR lpszEntry, int nDefault) const;
    void WriteProfileInt(LPCSTR lpszEntry, int nValue) const;
    void DestroyImageLists();
    // Reads the selection again from the window's rows (after a change to all rows at once).
    void ReadSelectionFromWindow();

    void OnRename();
    void OnSortByName() { SortBy(0); }
    void OnDelete() { DeleteSelected(); }
    void OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.IsActionable()); }
    void OnNewItem() { NewItem(); }
    void OnRefresh() { Reload(); }
    DECLARE_MESSAGE_MAP()

    CContainerListWnd* m_pWnd = nullptr;       // not owned
    std::map<int, int> m_sortMap;              // column -> sort code
    std::vector<UINT> m_columnTitles;          // string id of each column's title
    std::vector<CItemEntry*> m_entries;        // owned, in load order
    CContainerSelection m_selection;
    LPCSTR m_pszProfileSection = nullptr;      // static text of the kind; NULL or "" = none
    int m_nSortCode = 0;
    std::array<HIMAGELIST, 3> m_imageLists{};  // owned: large, small, state
    BOOL m_bNewItemPropsAllowed = FALSE;
    BOOL m_bFirstAttachPending = TRUE;
};

// The "Container" section of the application profile, read by every container.
int ContainerOption(LPCSTR lpszEntry, int nDefault);
