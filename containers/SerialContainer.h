// The containers of the item kinds whose items are item files in a directory, reached
// through the kind's object manager: loading the entries of the current directory,
// changing it, making a new item file and the new-item command. The kind classes supply
// the manager, the entries, the columns and the images.
#pragma once

#include "ItemContainer.h"

#include "itemdata/KindObjectMgrs.h"

// What a kind of item files shows: its images (zero-terminated lists of resource ids, 0 an
// item and 1 the new-item row), its columns with their sort codes, and its sub-menus of
// the background menu 2011 and the several-entries menu 2018.
struct SerialKindTable {
    const UINT* pIcons;
    const UINT* pLargeBitmaps;
    const UINT* pSmallBitmaps;
    const UINT* pColumnTitles;
    const int* pSortCodes;
    int nColumns;
    int nBackgroundSubMenu;
    int nSeveralSubMenu;
};

// A kind's table over its static arrays; a column without a sort code does not compile.
template <size_t nColumns>
constexpr SerialKindTable MakeSerialKindTable(const UINT* pIcons, const UINT* pLargeBitmaps, const UINT* pSmallBitmaps,
                                              const UINT (&columnTitles)[nColumns], const int (&sortCodes)[nColumns],
                                              int nBackgroundSubMenu, int nSeveralSubMenu)
{
    return {pIcons,    pLargeBitmaps, pSmallBitmaps, columnTitles, sortCodes, static_cast<int>(nColumns),
            nBackgroundSubMenu, nSeveralSubMenu};
}

class CSerialContainer : public CItemContainer {
public:
    // The table outlives the container (the kinds keep theirs static).
    explicit CSerialContainer(const SerialKindTable& kind);
    ~CSerialContainer() override;

    BOOL Initialize() override;
    BOOL AttachWindow(CContainerListWnd* pWnd) override;
    BOOL DetachWindow() override;
    BOOL SupportsDirectory() override { return TRUE; }
    BOOL ChangeDirectory(LPCSTR lpszDirectory) override;
    // *pnSize is the capacity in and the length needed (with the terminator) out; a NULL
    // buffer asks only for the length. 0 without a manager.
    int GetDirectory(LPSTR lpszBuffer, int* pnSize) override;
    void GetDirectory(CString& strOut) override;
    UINT GetBackgroundMenu(int* pnSubMenu, HWND* phOwner) override;
    int GetImageCount(int nType) override;
    const UINT* GetImageIds(int nType, BOOL bIcons) override;
    const UINT* GetColumnTitleIds(int* pnCount) override;
    const int* GetColumnSortCodes(int* pnCount) override;
    // One entry per item file of the directory, the new-item row last. A failed load
    // leaves no entries but keeps the manager, so the next load tries again.
    BOOL LoadEntries() override;
    // An empty item file named by the engine, and its entry.
    CItemEntry* CreateNewEntry() override;

    // Makes and connects the manager; FALSE when one exists already or it cannot be made.
    virtual BOOL OpenObjectMgr();
    // The kind's entry for an open item; NULL when memory runs out.
    virtual CItemEntry* WrapRecord(CSerialObject* pItem) = 0;
    virtual CAbsSerializedObjectMgr* CreateObjectMgr() = 0;
    // The kind's new-item row; none here.
    virtual CItemEntry* CreateNewItemEntry();

    // NULL when the manager could not be made.
    CAbsSerializedObjectMgr* GetObjectMgr() const { return m_pObjectMgr; }
    // The new-item row registers itself here while it exists (the entries own it).
    void SetNewItemEntry(CItemEntry* pEntry) { m_pNewItemEntry = pEntry; }
    CItemEntry* GetNewItemEntry() const { return m_pNewItemEntry; }

protected:
    // Whether the entries were loaded while no window showed them; the next attach then
    // finds them fresh.
    BOOL LoadedSinceDetach() const { return m_bLoadedSinceDetach; }

    void OnNewItemCommand();
    void OnUpdateNotYet(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()

private:
    const SerialKindTable& m_kind;
    CAbsSerializedObjectMgr* m_pObjectMgr = nullptr;  // owned
    CItemEntry* m_pNewItemEntry = nullptr;            // not owned
    BOOL m_bLoadedSinceDetach = FALSE;
};

// The shared base of Remote Control and File Transfer: one object manager over the same
// call-host item files, the four columns, the images and the sort commands. Each attach
// reloads the files, so a change made through the other kind's list shows at once.
class CCallHostContainer : public CSerialContainer {
public:
    CCallHostContainer();

    BOOL AttachWindow(CContainerListWnd* pWnd) override;
    CAbsSerializedObjectMgr* CreateObjectMgr() override;

protected:
    void OnSortByDevice() { SortBy(1); }
    void OnSortByAddress() { SortBy(2); }
    void OnSortByPhone() { SortBy(3); }
    DECLARE_MESSAGE_MAP()
};
