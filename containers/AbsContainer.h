// The interface every item container offers its list window, its frame and its entries: the
// data side of one item kind's list (columns, sort codes, images, rows, menus and commands).
#pragma once

#include "afx/afxwin.h"
#include "comctl/listview.h"

class CContainerListWnd;
class CItemEntry;

class CAbsContainer : public CCmdTarget {
public:
    ~CAbsContainer() override = default;

    virtual BOOL Initialize() = 0;
    virtual BOOL AttachWindow(CContainerListWnd* pWnd) = 0;
    virtual BOOL DetachWindow() = 0;
    virtual BOOL Refresh() = 0;
    virtual BOOL SupportsDirectory() = 0;
    virtual BOOL ChangeDirectory(LPCSTR lpszDirectory) = 0;
    virtual int GetDirectory(LPSTR lpszBuffer, int* pnSize) = 0;
    virtual void GetDirectory(CString& strOut) = 0;
    virtual HIMAGELIST GetImageList(int nType) = 0;
    virtual BOOL GetColumnInfo(int nColumn, int* pnFormat, CString* pTitle, int* pnWidth) = 0;
    virtual BOOL GetItemInfo(int nIndex, LVITEMA* pItem, CString* pText) = 0;
    virtual int GetEntryCount() = 0;
    virtual LPCSTR GetSubItemText(int nIndex, CItemEntry* pEntry, int nColumn, CString* pText) = 0;
    virtual int LoadLastView() = 0;
    virtual int LoadLastSort() = 0;
    virtual int CompareEntries(CItemEntry* pA, CItemEntry* pB, int nSortCode) = 0;
    virtual BOOL CanEditLabel(LVITEMA* pItem) = 0;
    virtual void OnGetDispInfo(LVITEMA* pItem) = 0;
    virtual void OnColumnClick(int nColumn) = 0;
    virtual void OnDoubleClick(int nIndex, CItemEntry* pEntry) = 0;
    virtual void OnItemChanged(NMLISTVIEW* pChange) = 0;
    virtual void OnViewChanged(int nNewView, int nOldView) = 0;
    virtual void OnKeyDown(NMLVKEYDOWN* pKey) = 0;
    virtual void OnBeginDrag(int nIndex, CItemEntry* pEntry, int x, int y) = 0;
    virtual void OnBeginRDrag(int nIndex, CItemEntry* pEntry, int x, int y) = 0;
    virtual void OnEndLabelEdit(LVITEMA* pItem) = 0;
    // Context menus: a menu id of the resource library (0 for none), the position of the
    // sub-menu to show and the window that receives the chosen command.
    virtual UINT GetBackgroundMenu(int* pnSubMenu, HWND* phOwner) = 0;
    virtual UINT GetEntryMenu(int nIndex, CItemEntry* pEntry, int* pnSubMenu, HWND* phOwner) = 0;
    virtual UINT GetSelectionMenu(int* pnSubMenu, HWND* phOwner) = 0;
    // What each kind supplies: images by type (0 large, 1 small, 2 state), column titles and
    // the sort code of each column, and the entries.
    virtual int GetImageCount(int nType) = 0;
    virtual const UINT* GetImageIds(int nType, BOOL bIcons) = 0;
    virtual const UINT* GetColumnTitleIds(int* pnCount) = 0;
    virtual const int* GetColumnSortCodes(int* pnCount) = 0;
    virtual BOOL LoadEntries() = 0;
    virtual BOOL LoadColumnTitles() = 0;
    virtual BOOL BuildSortMap() = 0;
    virtual BOOL Reload() = 0;
    virtual BOOL CreateImageLists() = 0;
    virtual BOOL NewItem() = 0;
    virtual BOOL DeleteSelected() = 0;
    virtual BOOL ShowSelectedProperties() = 0;
    virtual BOOL OpenSelected() = 0;
    virtual BOOL AddEntry(CItemEntry* pEntry) = 0;
    virtual BOOL SetEntryState(CItemEntry* pEntry, BOOL bSelected) = 0;
    virtual CItemEntry* CreateNewEntry() = 0;
    virtual void UpdateEntry(CItemEntry* pEntry) = 0;
    virtual HWND GetFrameHwnd() = 0;
    virtual CWnd* GetFrameWnd() = 0;
    virtual HWND GetOwnerHwnd(HWND hWnd) = 0;
    virtual CWnd* GetOwnerWnd(CWnd* pWnd) = 0;
    virtual void SaveViewState() = 0;
    virtual void SaveLastSort() = 0;
    virtual void SaveLastView() = 0;
    virtual void SaveColumnWidths() = 0;
};
