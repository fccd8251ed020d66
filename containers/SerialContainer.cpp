/*
 * Keeps a list of entries for the item files that the kind's object manager finds in the current
 * directory, with the kind's new-item row after them. Initialize makes and connects the manager,
 * and the rest depends on it: without one, loading, attaching a window and changing directory
 * return FALSE. LoadEntries opens each item just long enough for WrapRecord to build an entry from
 * it. What differs between kinds comes from virtual methods and a SerialKindTable; the code at the
 * end supplies the table and the manager for the call-host kinds.
 */
#include "SerialContainer.h"

#include "ContainerListWnd.h"
#include "ItemEntry.h"

#include "kernel/AsciiCase.h"
#include "vlcontainers.h"
#include "vlitemlists.h"

#include <new>
#include <vector>

namespace {

// Engine flags of a container's client, and of enumerating and creating item files.
constexpr DWORD kConnectFlags = 0x140;
constexpr DWORD kEnumFlags = 2;

} // namespace

BEGIN_MESSAGE_MAP(CSerialContainer, CItemContainer)
    ON_COMMAND(ID_ITEM_NEW, OnNewItemCommand)
    // Copying and pasting item files come later; until then the commands stay disabled.
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNotYet)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateNotYet)
END_MESSAGE_MAP()

CSerialContainer::CSerialContainer(const SerialKindTable& kind) : m_kind(kind)
{
    EnableAutomation();
    m_bNewItemPropsAllowed = TRUE;
    m_nSortCode = 0;
    m_selection.SetSeveralEntriesMenu(IDR_ITEMLIST_SEVERAL, kind.nSeveralSubMenu);
}

CSerialContainer::~CSerialContainer()
{
    // The entries go first: the new-item row clears its registration here.
    ClearEntries();
    delete m_pObjectMgr;
}

BOOL CSerialContainer::Initialize()
{
    return CItemContainer::Initialize() && OpenObjectMgr();
}

BOOL CSerialContainer::OpenObjectMgr()
{
    if (m_pObjectMgr)
        return FALSE;
    // Both handlers are needed: framework errors arrive as CException pointers that must be
    // deleted, the others as std::bad_alloc. The member is assigned only after CreateObjectMgr has
    // returned, so a throw leaves it null.
    try {
        m_pObjectMgr = CreateObjectMgr();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    if (!m_pObjectMgr)
        return FALSE;
    return m_pObjectMgr->ConnectToIOEngine(nullptr, kConnectFlags) != 0;
}

BOOL CSerialContainer::AttachWindow(CContainerListWnd* pWnd)
{
    if (!pWnd || !m_pObjectMgr)
        return FALSE;
    // The prompt parent is set before the base class attaches, so a prompt raised during the
    // attach already has an owner; a failed attach takes it back.
    m_pObjectMgr->SetPromptParent(GetOwnerHwnd(pWnd->GetSafeHwnd()));
    if (!CItemContainer::AttachWindow(pWnd)) {
        m_pObjectMgr->SetPromptParent(nullptr);
        return FALSE;
    }
    return TRUE;
}

BOOL CSerialContainer::DetachWindow()
{
    const BOOL bDone = CItemContainer::DetachWindow();
    if (m_pObjectMgr)
        m_pObjectMgr->SetPromptParent(nullptr);
    // Once detached, the loaded entries count as stale, so CCallHostContainer loads them again at
    // its next attach.
    m_bLoadedSinceDetach = FALSE;
    return bDone;
}

BOOL CSerialContainer::ChangeDirectory(LPCSTR lpszDirectory)
{
    if (!lpszDirectory || !*lpszDirectory || !m_pObjectMgr)
        return FALSE;
    CString current;
    GetDirectory(current);
    // Naming the current directory again, in whatever ASCII case, succeeds without a reload, but
    // only with two or more entries. A list that holds just the new-item row (count 1), or nothing
    // after a failed load (count 0), goes through SetDirectory and Reload once more.
    if (vl::kernel::EqualsIgnoringAsciiCase(static_cast<LPCSTR>(current), lpszDirectory) && GetEntryCount() >= 2)
        return TRUE;
    if (!m_pObjectMgr->SetDirectory(lpszDirectory))
        return FALSE;
    return Reload();
}

int CSerialContainer::GetDirectory(LPSTR lpszBuffer, int* pnSize)
{
    // Terminated first, so a caller that ignores the result still reads an empty string when there
    // is no manager.
    if (lpszBuffer && pnSize && *pnSize > 0)
        *lpszBuffer = '\0';
    if (!m_pObjectMgr || !pnSize)
        return 0;
    DWORD dwSize = *pnSize > 0 ? static_cast<DWORD>(*pnSize) : 0;
    const BOOL bDone = m_pObjectMgr->GetDirectory(lpszBuffer, &dwSize);
    *pnSize = static_cast<int>(dwSize);
    return bDone;
}

void CSerialContainer::GetDirectory(CString& strOut)
{
    strOut.Empty();
    int nLength = 0;
    if (!GetDirectory(nullptr, &nLength) || nLength <= 0)
        return;
    // The call above asked only for the length; this buffer takes the text, and its zero-filled
    // spare byte keeps the text terminated. If the second call fails, strOut stays empty.
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1, '\0');
    if (GetDirectory(buffer.data(), &nLength))
        strOut = buffer.data();
}

UINT CSerialContainer::GetBackgroundMenu(int* pnSubMenu, HWND* phOwner)
{
    *pnSubMenu = m_kind.nBackgroundSubMenu;
    if (HWND hFrame = GetFrameHwnd())
        *phOwner = hFrame;
    return IDR_ITEMLIST_BACKGROUND;
}

int CSerialContainer::GetImageCount(int nType)
{
    return nType == LVSIL_NORMAL || nType == LVSIL_SMALL ? 2 : 0;
}

const UINT* CSerialContainer::GetImageIds(int nType, BOOL bIcons)
{
    if (nType != LVSIL_NORMAL && nType != LVSIL_SMALL)
        return nullptr;
    if (bIcons)
        return m_kind.pIcons;
    return nType == LVSIL_NORMAL ? m_kind.pLargeBitmaps : m_kind.pSmallBitmaps;
}

const UINT* CSerialContainer::GetColumnTitleIds(int* pnCount)
{
    *pnCount = m_kind.nColumns;
    return m_kind.pColumnTitles;
}

const int* CSerialContainer::GetColumnSortCodes(int* pnCount)
{
    *pnCount = m_kind.nColumns;
    return m_kind.pSortCodes;
}

BOOL CSerialContainer::LoadEntries()
{
    if (!m_pObjectMgr)
        return FALSE;
    ClearEntries();
    using Mode = CAbsSerializedObjectMgr::AccessMode;
    BOOL bDone = TRUE;
    try {
        for (CSerialObject* pItem = m_pObjectMgr->OpenFirstObject("*", Mode::AccessRead, kEnumFlags, nullptr); pItem;
             pItem = m_pObjectMgr->OpenNextObject(Mode::AccessRead, kEnumFlags, nullptr)) {
            // A null entry skips this item and the load goes on. The item is closed either way, as
            // an entry does not need it open.
            CItemEntry* pEntry = WrapRecord(pItem);
            pItem->Close();
            if (!pEntry)
                continue;
            try {
                // Until push_back succeeds nothing owns the entry, so it is deleted here before
                // the exception goes on to the outer handlers, which turn it into FALSE.
                m_entries.push_back(pEntry);
            } catch (...) {
                delete pEntry;
                throw;
            }
        }
        if (CItemEntry* pRow = CreateNewItemEntry()) {
            try {
                m_entries.push_back(pRow);
            } catch (...) {
                delete pRow;
                throw;
            }
        }
    } catch (CException* e) {
        e->Delete();
        bDone = FALSE;
    } catch (const std::bad_alloc&) {
        bDone = FALSE;
    }
    if (!bDone) {
        // The manager stays: a later refresh or change of directory tries again.
        m_pObjectMgr->CloseAllObjects();
        ClearEntries();
        return FALSE;
    }
    m_bLoadedSinceDetach = m_pWnd == nullptr;
    return TRUE;
}

CItemEntry* CSerialContainer::CreateNewEntry()
{
    if (!m_pObjectMgr)
        return nullptr;
    CSerialObject* pItem = m_pObjectMgr->CreateObject(nullptr, kEnumFlags, nullptr);
    if (!pItem)
        return nullptr;
    CItemEntry* pEntry = WrapRecord(pItem);
    pItem->Close();
    return pEntry;
}

CItemEntry* CSerialContainer::CreateNewItemEntry()
{
    return nullptr;
}

void CSerialContainer::OnNewItemCommand()
{
    // With no row registered the cast gives null and NewItem takes over; otherwise the row runs
    // its wizard and adds the entry itself.
    if (auto* pRow = dynamic_cast<CNewItemEntry*>(m_pNewItemEntry))
        pRow->CreateItem(TRUE);
    else
        NewItem();
}

// Remote Control and File Transfer.

namespace {

constexpr UINT kCallHostIcons[] = {IDI_CALLHOST_ITEM, IDI_CALLHOST_NEW_ITEM, 0};
constexpr UINT kCallHostLarge[] = {IDB_CALLHOST_ITEM_LARGE, IDB_CALLHOST_NEW_LARGE, 0};
constexpr UINT kCallHostSmall[] = {IDB_CALLHOST_ITEM_SMALL, IDB_CALLHOST_NEW_SMALL, 0};
constexpr UINT kCallHostTitles[] = {IDS_CALLHOST_COL_NAME, IDS_CALLHOST_COL_DEVICE, IDS_CALLHOST_COL_ADDRESS,
                                    IDS_CALLHOST_COL_PHONE};
constexpr int kCallHostSortCodes[] = {0, 1, 2, 3};
constexpr SerialKindTable kCallHostKind = MakeSerialKindTable(kCallHostIcons, kCallHostLarge, kCallHostSmall, kCallHostTitles,
                                                               kCallHostSortCodes, CALLHOST_BACKGROUND_SUBMENU, 0);

} // namespace

BEGIN_MESSAGE_MAP(CCallHostContainer, CSerialContainer)
    ON_COMMAND(ID_CALLHOST_SORT_DEVICE, OnSortByDevice)
    ON_COMMAND(ID_CALLHOST_SORT_ADDRESS, OnSortByAddress)
    ON_COMMAND(ID_CALLHOST_SORT_PHONE, OnSortByPhone)
END_MESSAGE_MAP()

CCallHostContainer::CCallHostContainer() : CSerialContainer(kCallHostKind) {}

// Entries loaded before the first window are fresh, so the attach uses them as they are; after
// DetachWindow clears the flag, the next attach loads again. A failed reload does not stop the
// attach, it only leaves the list without entries.
BOOL CCallHostContainer::AttachWindow(CContainerListWnd* pWnd)
{
    // The other call-host kind may have changed the files since this list was loaded.
    if (pWnd && !GetWindow() && !LoadedSinceDetach() && GetEntryCount() > 0)
        LoadEntries();
    return CSerialContainer::AttachWindow(pWnd);
}

CAbsSerializedObjectMgr* CCallHostContainer::CreateObjectMgr()
{
    return new CCallHostObjectMgr;
}
