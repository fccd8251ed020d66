/*
 * Owns a container's entries and keeps the entry vector, the selection and the rows of one
 * attached list window in step. The first AttachWindow loads titles, sort codes, images and
 * entries; after that the window's notifications arrive here and are turned into calls on entries.
 * Rows and selection hold plain entry pointers, so both must let go of an entry before it is
 * deleted. Columns are translated to sort codes, which entries use to give texts and to compare.
 * Many steps run through CatchingFailures, which turns exceptions into FALSE.
 */
#include "ItemContainer.h"

#include "ContainerListWnd.h"
#include "ItemEntry.h"
#include "MessageHelpers.h"

#include "afx/NotSupportedException.h"
#include "user/bitmaps.h"
#include "user/icons.h"
#include "vlcontainers.h"

#include <algorithm>
#include <new>

namespace {

constexpr LPCSTR kContainerSection = "Container";
constexpr COLORREF kMaskColour = RGB(128, 0, 128);

// The index counts from zero, so the first column is stored as "Col0Width".
CString ColumnWidthKey(int nColumn)
{
    CString key;
    key.Format("Col%dWidth", nColumn);
    return key;
}

// Memory exceptions of the class library and of the standard library alike.
template <class F>
BOOL CatchingFailures(F&& step)
{
    // Class library exceptions come as pointers and must be freed with Delete; bad_alloc is caught
    // by reference and needs nothing. Other exception types pass through.
    try {
        return step();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

} // namespace

int ContainerOption(LPCSTR lpszEntry, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? static_cast<int>(pApp->GetProfileInt(kContainerSection, lpszEntry, nDefault)) : nDefault;
}

BEGIN_MESSAGE_MAP(CItemContainer, CAbsContainer)
    ON_COMMAND(ID_ITEM_RENAME, OnRename)
    ON_COMMAND(ID_ITEM_SORT_BY_NAME, OnSortByName)
    ON_COMMAND(ID_ITEM_DELETE, OnDelete)
    ON_UPDATE_COMMAND_UI(ID_ITEM_DELETE, OnUpdateDelete)
    ON_COMMAND(ID_FILE_NEW, OnNewItem)
    ON_COMMAND(ID_ITEM_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CItemContainer::CItemContainer() = default;

CItemContainer::~CItemContainer()
{
    ClearEntries();
    DestroyImageLists();
}

BOOL CItemContainer::Initialize()
{
    return TRUE;
}

BOOL CItemContainer::AttachWindow(CContainerListWnd* pWnd)
{
    // One window at a time: a second is refused until DetachWindow has run.
    if (!pWnd || m_pWnd)
        return FALSE;
    m_pWnd = pWnd;
    const BOOL bDone = CatchingFailures([&] {
        // Later attaches reuse what the first one loaded.
        if (m_bFirstAttachPending) {
            if (!LoadColumnTitles() || !BuildSortMap() || !CreateImageLists())
                return FALSE;
            // Entries added before any window existed are kept instead of being loaded over.
            if (m_entries.empty() && !LoadEntries())
                return FALSE;
            // Cleared only after every step has succeeded, so a failed first attach is tried again
            // in full.
            m_bFirstAttachPending = FALSE;
        }
        m_selection.Clear();
        // The container destroys the image lists itself; without this style the list view would
        // destroy them too when its window goes.
        pWnd->SetShareImageLists(TRUE);
        pWnd->SetEditLabels(TRUE);
        return TRUE;
    });
    // A failed first attach gives back its images and entries, and clearing m_pWnd lets another
    // attach be accepted.
    if (!bDone) {
        DestroyImageLists();
        ClearEntries();
        m_pWnd = nullptr;
    }
    return bDone;
}

BOOL CItemContainer::DetachWindow()
{
    if (!m_pWnd)
        return FALSE;
    // Must come before m_pWnd is cleared, because widths and view are read from the window and
    // would silently be skipped without it.
    SaveViewState();
    m_pWnd = nullptr;
    return TRUE;
}

BOOL CItemContainer::Refresh()
{
    return Reload();
}

BOOL CItemContainer::SupportsDirectory()
{
    // The directory methods below throw in this base class, so a caller has to ask here first.
    return FALSE;
}

BOOL CItemContainer::ChangeDirectory(LPCSTR)
{
    AfxThrowNotSupportedException();
}

int CItemContainer::GetDirectory(LPSTR, int*)
{
    AfxThrowNotSupportedException();
}

void CItemContainer::GetDirectory(CString&)
{
    AfxThrowNotSupportedException();
}

HIMAGELIST CItemContainer::GetImageList(int nType)
{
    // A type in range that has no images also gives null, since its slot was never filled.
    return nType >= 0 && nType < static_cast<int>(m_imageLists.size()) ? m_imageLists[nType] : nullptr;
}

BOOL CItemContainer::GetColumnInfo(int nColumn, int* pnFormat, CString* pTitle, int* pnWidth)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return FALSE;
    return CatchingFailures([&] {
        pTitle->LoadString(m_columnTitles[nColumn]);
        *pnFormat = LVCFMT_LEFT;
        // *pnWidth comes in as the default and is replaced only by a positive stored width: with
        // 100 passed in, a stored 140 gives 140 and a stored 0 leaves 100.
        const int w = ProfileInt(ColumnWidthKey(nColumn), *pnWidth);
        if (w > 0)
            *pnWidth = w;
        return TRUE;
    });
}

BOOL CItemContainer::GetItemInfo(int nIndex, LVITEMA* pItem, CString* pText)
{
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return FALSE;
    // nIndex is a position in m_entries, which need not match the row number once the list is
    // sorted.
    CItemEntry* pEntry = m_entries[nIndex];
    pEntry->FillListItem(nIndex, pItem, pText);
    // The parameter ties the row to its entry whatever its position; OnGetDispInfo and
    // OnItemChanged read it back. The mask is added to, so the fields FillListItem chose stay
    // valid.
    pItem->mask |= LVIF_PARAM;
    pItem->lParam = reinterpret_cast<LPARAM>(pEntry);
    pItem->iSubItem = 0;
    return TRUE;
}

int CItemContainer::GetEntryCount()
{
    return static_cast<int>(m_entries.size());
}

LPCSTR CItemContainer::GetSubItemText(int, CItemEntry* pEntry, int nColumn, CString* pText)
{
    // The row index is ignored: the entry and the column's sort code are enough to find the text.
    int nSortCode = 0;
    if (!pEntry || !LookupSortCode(nColumn, &nSortCode))
        return nullptr;
    return pEntry->GetColumnText(nSortCode, pText);
}

int CItemContainer::LoadLastView()
{
    if (!m_pszProfileSection || !*m_pszProfileSection)
        return LVS_ICON;
    // The numbers are the LVS_ view values. Report view is refused without columns, because a list
    // view then shows no rows in it.
    switch (ProfileInt("LastView", 0)) {
    case 1: return GetColumnCount() > 0 ? LVS_REPORT : LVS_ICON;
    case 2: return LVS_SMALLICON;
    case 3: return LVS_LIST;
    default: return LVS_ICON;
    }
}

int CItemContainer::LoadLastSort()
{
    if (!m_pszProfileSection || !*m_pszProfileSection)
        return m_nSortCode;
    const int v = ProfileInt("LastSort", m_nSortCode);
    // A stored code counts only if some column still uses it. With codes 0, 1 and 2, a stored 7 is
    // ignored and the current order stays.
    if (std::any_of(m_sortMap.begin(), m_sortMap.end(), [v](const auto& column) { return column.second == v; }))
        m_nSortCode = v;
    return m_nSortCode;
}

int CItemContainer::CompareEntries(CItemEntry* pA, CItemEntry* pB, int nSortCode)
{
    if (!pA || !pB)
        return 0;
    // A comparison that fails counts as equal, so these exceptions do not break into the sort that
    // asked.
    try {
        return pA->Compare(pB, nSortCode);
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

BOOL CItemContainer::CanEditLabel(LVITEMA* pItem)
{
    if (!pItem || pItem->iItem == -1)
        return FALSE;
    CItemEntry* pEntry = nullptr;
    if (!m_pWnd || !m_pWnd->GetItemEntry(pItem->iItem, &pEntry))
        return FALSE;
    return pEntry->CanEditLabel();
}

void CItemContainer::OnGetDispInfo(LVITEMA* pItem)
{
    CItemEntry* pEntry = pItem ? reinterpret_cast<CItemEntry*>(pItem->lParam) : nullptr;
    if (!pEntry)
        return;
    // Only the fields named in the mask are filled in.
    if (pItem->mask & LVIF_IMAGE)
        pItem->iImage = pEntry->GetImage();
    int nSortCode = 0;
    if (!(pItem->mask & LVIF_TEXT) || !LookupSortCode(pItem->iSubItem, &nSortCode))
        return;
    LPCSTR lpszText = pEntry->GetColumnTextPtr(nSortCode);
    if (!lpszText)
        lpszText = "";
    // Copied into the control's buffer when it gives one, so the text never outlives the
    // entry; the control never receives NULL.
    if (pItem->pszText && pItem->pszText != LPSTR_TEXTCALLBACK && pItem->cchTextMax > 0)
        lstrcpynA(pItem->pszText, lpszText, pItem->cchTextMax);
    else
        pItem->pszText = const_cast<LPSTR>(lpszText);
}

void CItemContainer::OnColumnClick(int nColumn)
{
    int nSortCode = 0;
    if (!LookupSortCode(nColumn, &nSortCode))
        return;
    // Remembered so that Reload can restore this order and SaveLastSort can store it.
    m_nSortCode = nSortCode;
    if (m_pWnd)
        m_pWnd->SortItems(nSortCode);
}

void CItemContainer::OnDoubleClick(int nIndex, CItemEntry* pEntry)
{
    if (nIndex < 0 || !pEntry)
        return;
    CatchingFailures([&] {
        pEntry->Open();
        return TRUE;
    });
}

void CItemContainer::OnItemChanged(NMLISTVIEW* pChange)
{
    if (!pChange || !(pChange->uChanged & LVIF_STATE))
        return;
    CatchingFailures([&] {
        // Row -1 means the change applies to all rows and names no single entry, so the selection
        // is read afresh.
        if (pChange->iItem == -1) {
            ReadSelectionFromWindow();
            return TRUE;
        }
        CItemEntry* pEntry = reinterpret_cast<CItemEntry*>(pChange->lParam);
        // Selected now means add, selected before but not now means remove. A change of focus
        // alone does neither, and a repeated add does no harm.
        if (pChange->uNewState & LVIS_SELECTED)
            m_selection.Add(pEntry);
        else if (pChange->uOldState & LVIS_SELECTED)
            m_selection.Remove(pEntry);
        return TRUE;
    });
}

void CItemContainer::ReadSelectionFromWindow()
{
    // The rebuilt selection is in row order, since the order of selecting cannot be read from the
    // window.
    m_selection.Clear();
    if (!m_pWnd)
        return;
    for (int nRow = m_pWnd->GetNextSelectedRow(-1); nRow != -1; nRow = m_pWnd->GetNextSelectedRow(nRow)) {
        CItemEntry* pEntry = nullptr;
        if (m_pWnd->GetItemEntry(nRow, &pEntry))
            m_selection.Add(pEntry);
    }
}

void CItemContainer::OnViewChanged(int, int nOldView)
{
    // Leaving report view is the moment to store widths the user dragged there.
    if (nOldView == LVS_REPORT)
        SaveColumnWidths();
}

void CItemContainer::OnKeyDown(NMLVKEYDOWN* pKey)
{
    BYTE keys[256] = {};
    if (!pKey || !::GetKeyboardState(keys))
        return;
    // The high bit of a key's byte tells that it is held down; the low bit is only the toggle
    // state.
    auto down = [&keys](int vk) { return (keys[vk] & 0x80) != 0; };
    const bool alt = down(VK_MENU), ctrl = down(VK_CONTROL), shift = down(VK_SHIFT);
    switch (pKey->wVKey) {
    // Enter and Shift+Enter open, Alt+Enter alone shows properties, and any combination with Ctrl
    // does nothing.
    case VK_RETURN:
        if (alt) {
            if (!ctrl && !shift)
                ShowSelectedProperties();
        } else if (!ctrl) {
            OpenSelected();
        }
        break;
    case VK_INSERT:
        // Off unless the InsertKey option is set.
        if (ContainerOption("InsertKey", 0) && !alt && !ctrl)
            NewItem();
        break;
    case VK_DELETE:
        // Shift is not tested, so Shift+Delete deletes as well.
        if (!alt && !ctrl)
            DeleteSelected();
        break;
    default:
        break;
    }
}

void CItemContainer::OnBeginDrag(int, CItemEntry*, int, int) {}

void CItemContainer::OnBeginRDrag(int, CItemEntry*, int, int) {}

void CItemContainer::OnEndLabelEdit(LVITEMA* pItem)
{
    // The text is null when the user cancelled the edit.
    if (!pItem || !pItem->pszText || !m_pWnd)
        return;
    CItemEntry* pEntry = nullptr;
    if (!m_pWnd->GetItemEntry(pItem->iItem, &pEntry))
        return;
    if (pEntry->Rename(pItem->pszText))
        UpdateEntry(pEntry);
}

UINT CItemContainer::GetBackgroundMenu(int*, HWND*)
{
    return 0;
}

UINT CItemContainer::GetEntryMenu(int, CItemEntry* pEntry, int* pnSubMenu, HWND* phOwner)
{
    if (!pEntry)
        return 0;
    const UINT nMenu = pEntry->GetMenuId(pnSubMenu);
    // Without a frame window *phOwner keeps the value the caller put there.
    if (HWND hFrame = GetFrameHwnd())
        *phOwner = hFrame;
    return nMenu;
}

UINT CItemContainer::GetSelectionMenu(int* pnSubMenu, HWND* phOwner)
{
    const UINT nMenu = m_selection.GetMenuId(pnSubMenu);
    if (HWND hFrame = GetFrameHwnd())
        *phOwner = hFrame;
    return nMenu;
}

BOOL CItemContainer::LoadColumnTitles()
{
    m_columnTitles.clear();
    int n = 0;
    const UINT* ids = GetColumnTitleIds(&n);
    // Having no titles is allowed; LoadLastView then avoids report view.
    if (!ids || n <= 0)
        return TRUE;
    return CatchingFailures([&] {
        m_columnTitles.assign(ids, ids + n);
        return TRUE;
    });
}

BOOL CItemContainer::BuildSortMap()
{
    m_sortMap.clear();
    int n = 0;
    const int* codes = GetColumnSortCodes(&n);
    // Missing codes are a failure, unlike missing titles: without the map no column text, not even
    // the first, could be looked up.
    if (!codes || n <= 0)
        return FALSE;
    return CatchingFailures([&] {
        for (int i = 0; i < n; ++i)
            m_sortMap[i] = codes[i];
        return TRUE;
    });
}

BOOL CItemContainer::Reload()
{
    return CatchingFailures([&] {
        // The rows go before their entries are freed, so no row ever names a freed entry,
        // whether or not the load succeeds.
        if (m_pWnd && !m_pWnd->Refill(FALSE))
            return FALSE;
        // Emptied before LoadEntries, because it holds pointers to entries about to be replaced.
        m_selection.Clear();
        if (!LoadEntries())
            return FALSE;
        if (!m_pWnd)
            return TRUE;
        if (!m_pWnd->Refill(TRUE))
            return FALSE;
        // Rows were inserted in the order of m_entries, so the user's last order has to be applied
        // again.
        SortBy(m_nSortCode);
        return TRUE;
    });
}

BOOL CItemContainer::CreateImageLists()
{
    const BOOL bIcons = IsVersion4OrLater();
    // The array index is the image list type itself: 0 for large, 1 for small images.
    for (int nType = 0; nType < static_cast<int>(m_imageLists.size()); ++nType) {
        const int n = GetImageCount(nType);
        if (n <= 0)
            continue;
        const bool small = nType == LVSIL_SMALL;
        const int cx = GetSystemMetricsCompat(small ? SM_CXSMICON : SM_CXICON);
        const int cy = GetSystemMetricsCompat(small ? SM_CYSMICON : SM_CYICON);
        HIMAGELIST hList = ImageList_Create(cx, cy, ILC_MASK, n, 1);
        if (!hList)
            return FALSE;
        // Stored at once, so that a later failure leaves the list where DestroyImageLists finds
        // it.
        m_imageLists[nType] = hList;
        const UINT* ids = GetImageIds(nType, bIcons);
        if (!ids)
            return FALSE;
        const HINSTANCE hResources = AfxGetResourceHandle();
        for (; *ids; ++ids) {
            if (bIcons) {
                // LoadIcon returns a shared icon, which must not be destroyed; the bitmap below is
                // our own and is deleted once the list has copied it.
                HICON hIcon = ::LoadIconA(hResources, MAKEINTRESOURCEA(*ids));
                if (!hIcon || ImageList_ReplaceIcon(hList, -1, hIcon) == -1)
                    break;
                continue;
            }
            HBITMAP hBitmap = ::LoadBitmapA(hResources, MAKEINTRESOURCEA(*ids));
            if (!hBitmap)
                return FALSE;
            // Pixels of the mask colour become transparent.
            const int nAdded = ImageList_AddMasked(hList, hBitmap, kMaskColour);
            ::DeleteObject(hBitmap);
            if (nAdded == -1)
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CItemContainer::NewItem()
{
    return CatchingFailures([&] {
        CItemEntry* pEntry = CreateNewEntry();
        if (!pEntry)
            return FALSE;
        // A refused entry still belongs to this method, so both its item and the object are
        // removed here.
        if (!AddEntry(pEntry)) {
            pEntry->DeleteItem();
            delete pEntry;
            return FALSE;
        }
        if (m_bNewItemPropsAllowed && ContainerOption("ShowPropsOnNew", 1))
            pEntry->ShowProperties();
        // Selecting the row makes the window report the change, and OnItemChanged then adds the
        // entry to m_selection.
        SetEntryState(pEntry, TRUE);
        return TRUE;
    });
}

BOOL CItemContainer::DeleteSelected()
{
    const int n = m_selection.GetCount();
    // An empty selection, or several entries that will not act together, ends here before any
    // question is asked.
    if (!m_selection.IsActionable())
        return FALSE;
    // Starts as yes, so switching ConfirmDelete off goes straight to the deletion.
    int nAnswer = IDYES;
    if (ContainerOption("ConfirmDelete", 1)) {
        constexpr UINT kAsk = MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL;
        CString text;
        if (n > 1 && FormatResString(text, IDS_CONFIRM_DELETE_MANY, 50, n) > 0)
            nAnswer = AppMessageBox(GetOwnerWnd(nullptr), text, kAsk);
        else
            nAnswer = AppMessageBoxId(GetOwnerWnd(nullptr), IDS_CONFIRM_DELETE_ONE, kAsk);
    }
    if (nAnswer != IDYES)
        return FALSE;
    // A copy: each deletion removes its entry from the selection. An entry that removed
    // itself while deleting its item is not touched again.
    const std::vector<CItemEntry*> selected = m_selection.Entries();
    for (CItemEntry* pEntry : selected) {
        if (!HasEntry(pEntry))
            continue;
        // The first failure stops the loop; entries deleted before it stay deleted.
        if (!pEntry->DeleteItem())
            return FALSE;
        if (HasEntry(pEntry))
            RemoveEntry(pEntry);
    }
    return TRUE;
}

BOOL CItemContainer::ShowSelectedProperties()
{
    if (!m_selection.IsActionable()) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;
    }
    CWnd* pFrame = GetFrameWnd();
    if (!pFrame)
        return FALSE;
    // SendMessage returns only after the command has been handled; the frame's routing finds the
    // handler.
    pFrame->SendMessage(WM_COMMAND, ID_ITEM_PROPERTIES, 0);
    return TRUE;
}

BOOL CItemContainer::OpenSelected()
{
    if (!m_selection.IsActionable()) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Copied because opening an entry may change the selection while the loop is running.
    const std::vector<CItemEntry*> selected = m_selection.Entries();
    if (selected.size() == 1) {
        selected.front()->Open(TRUE);
        return TRUE;
    }
    // A command posted to the frame reaches only a single selected entry, so each of several
    // runs its own command now. An entry gone while an earlier one ran is not touched.
    for (CItemEntry* pEntry : selected)
        if (HasEntry(pEntry))
            pEntry->Open(FALSE);
    return TRUE;
}

BOOL CItemContainer::AddEntry(CItemEntry* pEntry)
{
    if (!pEntry)
        return FALSE;
    if (!CatchingFailures([&] {
            // Comes before AppendLastRow, which is told no entry and so relies on the new one
            // being last in the vector.
            m_entries.push_back(pEntry);
            return TRUE;
        }))
        return FALSE;
    if (!m_pWnd)
        return TRUE;
    if (m_pWnd->AppendLastRow() == -1) {
        // Taken out again, so after FALSE the entry still belongs to the caller; after TRUE the
        // container owns it.
        m_entries.pop_back();
        return FALSE;
    }
    return TRUE;
}

BOOL CItemContainer::SetEntryState(CItemEntry* pEntry, BOOL bSelected)
{
    if (!pEntry)
        return FALSE;
    // Without a window there is no row to select, which counts as success.
    if (!m_pWnd)
        return TRUE;
    return m_pWnd->SelectEntry(pEntry, bSelected);
}

CItemEntry* CItemContainer::CreateNewEntry()
{
    // A kind that can create items overrides this; otherwise NewItem catches the exception and
    // returns FALSE.
    AfxThrowNotSupportedException();
}

void CItemContainer::UpdateEntry(CItemEntry* pEntry)
{
    if (m_pWnd && pEntry)
        m_pWnd->UpdateEntry(pEntry);
}

HWND CItemContainer::GetFrameHwnd()
{
    const HWND hWnd = CWnd::SafeHandle(m_pWnd);
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    const HWND hParent = ::GetParent(hWnd);
    // The list window stands in for the frame when it has no parent.
    return hParent && ::IsWindow(hParent) ? hParent : hWnd;
}

CWnd* CItemContainer::GetFrameWnd()
{
    const HWND hFrame = GetFrameHwnd();
    // The object may be a temporary one, so use it at once and do not store it.
    return hFrame ? CWnd::FromHandle(hFrame) : nullptr;
}

HWND CItemContainer::GetOwnerHwnd(HWND hWnd)
{
    return CWnd::SafeHandle(GetOwnerWnd(hWnd ? CWnd::FromHandle(hWnd) : nullptr));
}

CWnd* CItemContainer::GetOwnerWnd(CWnd* pWnd)
{
    // With no window given, the search for an owner starts at the frame.
    return GetTopEnabledOwner(pWnd ? pWnd : GetFrameWnd());
}

void CItemContainer::SaveViewState()
{
    if (!m_pszProfileSection || !*m_pszProfileSection)
        return;
    SaveColumnWidths();
    SaveLastView();
    SaveLastSort();
}

void CItemContainer::SaveLastSort()
{
    WriteProfileInt("LastSort", m_nSortCode);
}

void CItemContainer::SaveLastView()
{
    if (m_pWnd)
        WriteProfileInt("LastView", m_pWnd->GetViewType());
}

void CItemContainer::SaveColumnWidths()
{
    if (!m_pWnd)
        return;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int w = m_pWnd->GetColumnWidth(i);
        // A width of 0 is not written, so the last useful one stays stored.
        if (w > 0)
            WriteProfileInt(ColumnWidthKey(i), w);
    }
}

BOOL CItemContainer::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The selection comes first, so a single selected entry can handle a command before the
    // container's own message map sees it.
    if (m_selection.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CAbsContainer::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CItemContainer::SortBy(int nSortCode)
{
    // Without a window the call is dropped and m_nSortCode stays as it was.
    if (!m_pWnd)
        return;
    m_nSortCode = nSortCode;
    m_pWnd->SortItems(nSortCode);
}

void CItemContainer::ClearEntries()
{
    m_selection.Clear();
    // Moved to a local vector so that m_entries is already empty while the entries are being
    // deleted. Any rows must be gone beforehand, as Reload sees to, because they still carry these
    // pointers.
    const std::vector<CItemEntry*> entries = std::move(m_entries);
    m_entries.clear();
    for (CItemEntry* pEntry : entries)
        delete pEntry;
}

BOOL CItemContainer::RemoveEntry(CItemEntry* pEntry)
{
    if (!pEntry)
        return FALSE;
    // Selection, vector and row let go of the entry first; it must still exist while its row is
    // looked up and removed. The caller's pointer is invalid after this method returns.
    m_selection.Remove(pEntry);
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), pEntry), m_entries.end());
    if (m_pWnd)
        m_pWnd->DeleteEntryRow(pEntry);
    delete pEntry;
    return TRUE;
}

BOOL CItemContainer::HasEntry(CItemEntry* pEntry) const
{
    // Compares addresses without reading the entry, so the deletion and opening loops can ask
    // about one that has already been freed.
    return std::find(m_entries.begin(), m_entries.end(), pEntry) != m_entries.end();
}

BOOL CItemContainer::LookupSortCode(int nColumn, int* pnSortCode) const
{
    // An unmapped column leaves *pnSortCode untouched.
    const auto it = m_sortMap.find(nColumn);
    if (it == m_sortMap.end())
        return FALSE;
    *pnSortCode = it->second;
    return TRUE;
}

int CItemContainer::ProfileInt(LPCSTR lpszEntry, int nDefault) const
{
    CWinApp* pApp = AfxGetApp();
    // A container without a profile section works on defaults alone, and WriteProfileInt stores
    // nothing for it.
    if (!pApp || !m_pszProfileSection || !*m_pszProfileSection)
        return nDefault;
    return static_cast<int>(pApp->GetProfileInt(m_pszProfileSection, lpszEntry, nDefault));
}

void CItemContainer::WriteProfileInt(LPCSTR lpszEntry, int nValue) const
{
    if (CWinApp* pApp = AfxGetApp(); pApp && m_pszProfileSection && *m_pszProfileSection)
        pApp->WriteProfileInt(m_pszProfileSection, lpszEntry, nValue);
}

void CItemContainer::DestroyImageLists()
{
    for (HIMAGELIST& hList : m_imageLists) {
        if (hList)
            ImageList_Destroy(hList);
        // Cleared so that a second call, such as the destructor's after a failed attach, finds
        // nothing to destroy.
        hList = nullptr;
    }
}

void CItemContainer::OnRename()
{
    // Only starts the edit in the list; the new text comes back through OnEndLabelEdit. With none
    // or several selected nothing happens.
    if (CItemEntry* pEntry = m_selection.GetSingleEntry(); pEntry && m_pWnd)
        m_pWnd->EditLabel(pEntry);
}
