// The rows of the item-file containers. CSerialItemEntry is one item file: its own copy of
// the record info, rename, delete, the label edit, the file's clipboard data and the kind
// column texts (hidden for protected items), with the properties and refresh steps every
// kind shares. CSerialNewItemEntry is the new-item row: it runs the kind's wizard, adds
// the item made and edits the kind's template item.
#pragma once

#include "ItemEntry.h"

#include "itemdata/ConnectInfoMgr.h"
#include "itemdata/SerialObject.h"
#include "shell/idlist.h"
#include "vlerrors.h"

#include <new>
#include <string>

class CSerialContainer;

class CSerialItemEntry : public CItemEntry {
public:
    // Copies what it needs from the open item; the caller closes it afterwards.
    CSerialItemEntry(CSerialObject* pItem, CSerialContainer* pContainer);
    ~CSerialItemEntry() override;

    // Leading blanks are dropped. An empty, foreign or unsafe name is refused with a
    // message; so is a name the manager refuses. TRUE once the manager renamed the file.
    BOOL Rename(LPCSTR lpszNewName) override;
    LPCSTR GetName() override;
    BOOL DeleteItem() override;
    LPCSTR GetColumnText(int nSortCode, CString* pText) override;
    LPCSTR GetColumnTextPtr(int nSortCode) override;
    BOOL IsSingleOnly() override { return FALSE; }
    // Limits the label edit to what the directory leaves of a full path.
    BOOL CanEditLabel() override;
    BOOL SupportsFormat(UINT nFormat) override;
    void* GetFormatData(UINT nFormat, int* pnSize) override;
    // The kind's sheet on the item, then its texts read again; an item that cannot be
    // opened is reported, one that cannot be read afterwards leaves the list.
    void ShowProperties() override;
    // The kind's texts read again from the file; an item that cannot be opened is reported.
    void Refresh() override;

    // The kind's text of sort codes 1 to 3; NULL for a code the kind does not define.
    virtual LPCSTR GetKindColumnText(int nSortCode);

    // Record info and protection from the item.
    void SetInfo(CSerialObject* pItem);
    // The entry's file opened through the container's manager; NULL without one.
    CSerialObject* OpenItem(int nMode, DWORD dwFlags, DWORD dwExtra);
    // The shell's identifier list of the file, parsed once; NULL when it cannot be.
    LPITEMIDLIST GetPidl();
    void FreePidl();

    const tagRECINFO& RecordInfo() const { return m_recordInfo; }
    BOOL IsProtected() const { return m_bProtected; }

protected:
    // The kind's texts from the open item, SetInfo included. The texts are built aside and
    // taken over only when all of them were made, so a failure keeps the old ones.
    virtual void LoadColumnTexts(CSerialObject* pItem);
    // The kind's property sheet on the item: its DoModal result.
    virtual int RunPropertySheet(CSerialObject* pItem) = 0;
    // Runs program string nProgramId with the arguments string nArgumentsId formatted with
    // the length and the text of the item's file name; a failure to format or to allocate
    // is reported when bReport.
    void LaunchWithItem(UINT nProgramId, UINT nArgumentsId, BOOL bReport);
    CAbsSerializedObjectMgr* ObjectMgr() const;

    CSerialContainer* m_pSerialContainer;  // not owned

private:
    // Opens the item for a step; an item that cannot be opened is reported.
    CSerialObject* OpenOrReport(int nMode, DWORD dwFlags);

    tagRECINFO m_recordInfo{};
    LPITEMIDLIST m_pidl = nullptr;  // owned, the shell's allocator
    BOOL m_bProtected = FALSE;
};

class CSerialNewItemEntry : public CNewItemEntry {
public:
    CSerialNewItemEntry(CSerialContainer* pContainer, UINT nLabelId);
    ~CSerialNewItemEntry() override;

    UINT GetMenuId(int* pnSubMenu) override;
    // Runs the kind's wizard and adds an entry for the item it made; a wizard result of 2
    // opens the new item at once.
    CItemEntry* CreateItem(BOOL bAddToContainer) override;
    // The kind's sheet on the kind's template item.
    void ShowProperties() override;

    // The kind's wizard over the cleared record info: 0 nothing made, 1 made, 2 made and
    // to be used at once.
    virtual int RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo) = 0;
    // The kind's entry for the open item; NULL when it cannot be made.
    virtual CItemEntry* CreateEntry(CSerialObject* pItem) = 0;

    CSerialObject* OpenTemplateItem(int nMode, DWORD dwFlags, DWORD dwExtra);
    CSerialContainer* GetSerialContainer() const { return m_pSerialContainer; }

protected:
    virtual int RunPropertySheet(CSerialObject* pItem) = 0;
    CAbsSerializedObjectMgr* ObjectMgr() const;

    CSerialContainer* m_pSerialContainer;  // not owned
};

// The kind's sheet over an item: empty caption, first page, modal to the entry's owner.
template <class TSheet>
int RunItemSheet(CItemEntry* pEntry, CSerialObject* pItem)
{
    TSheet sheet(pItem, "", pEntry->GetOwnerWnd(), 0);
    return sheet.DoModal();
}

// A kind's row of class TEntry made with args (an open item and the container, or the
// container alone for a new-item row) and showing image nImage; NULL when memory runs out.
template <class TEntry, class... TArgs>
CItemEntry* NewEntryOf(int nImage, TArgs... args)
{
    try {
        CItemEntry* pEntry = new TEntry(args...);
        pEntry->SetImage(nImage);
        return pEntry;
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

// The new-item row's entry for the item its wizard made; a memory failure is reported.
template <class TEntry>
CItemEntry* NewEntryOrReport(CSerialNewItemEntry* pRow, CSerialObject* pItem)
{
    CItemEntry* pEntry = NewEntryOf<TEntry>(0, pItem, pRow->GetSerialContainer());
    if (!pEntry)
        pRow->ReportError(VLERR_NO_MEMORY, 2, 0, nullptr);
    return pEntry;
}

// A wizard of the kind, modal to the row's owner; any failure counts as nothing made.
using KindWizard = int(WINAPI*)(HWND, tagRECINFO*, LPCSTR, DWORD);
int RunKindWizard(KindWizard pfnWizard, CItemEntry* pRow, LPCSTR lpszDirectory, tagRECINFO* pInfo);

// The text of a fixed-size field of a record, never read past the field's end.
std::string FieldText(const BYTE* pField, size_t nFieldSize);

// String nId of the resources; empty when there is none.
std::string ResourceText(UINT nId);
// The user's list separator of the locale; empty when the locale gives none.
std::string ListSeparator();
// The names of the devices in use, in array order, joined by the separator.
std::string DeviceNamesInUse(CConnectInfoArrayMgr& devices, const std::string& separator);
// Devices reached over a network: their items are reached by an address, not a number.
bool IsNetworkDevice(BYTE type);

// Whether a typed item name may become a file name: not empty, no path separators, no
// "." or "..", no control characters and no reserved device name.
BOOL IsAcceptableItemName(LPCSTR lpszName);
