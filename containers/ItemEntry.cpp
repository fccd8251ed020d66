/*
 * Gives a list row its default behaviour: derived entries supply the name and column texts, and
 * this base turns them into list items, sort order, menu commands and error reports. Opening a row
 * takes the first command of its menu and routes it through the entry's message map or the frame.
 * State changes and window lookups go back through the container pointer, which may be null here.
 */
#include "ItemEntry.h"

#include "ItemContainer.h"
#include "MessageHelpers.h"

#include "vlcontainers.h"

BEGIN_MESSAGE_MAP(CItemEntry, CCmdTarget)
    ON_COMMAND(ID_ITEM_PROPERTIES, OnProperties)
END_MESSAGE_MAP()

CItemEntry::CItemEntry(CItemContainer* pContainer) : m_pContainer(pContainer)
{
    EnableAutomation();
}

BOOL CItemEntry::Rename(LPCSTR)
{
    return FALSE;
}

BOOL CItemEntry::DeleteItem()
{
    return FALSE;
}

int CItemEntry::Compare(CItemEntry* pOther, int nSortCode)
{
    // The key decides first and the text only breaks ties. The new-item row has key -1 and an
    // entry with the default key has 0, so the new-item row compares lower whatever the two names
    // are.
    if (const int r = CompareKey(pOther))
        return r;
    return CompareText(pOther, nSortCode);
}

void CItemEntry::FillListItem(int, LVITEMA* pItem, CString*)
{
    pItem->mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    pItem->pszText = LPSTR_TEXTCALLBACK;
    pItem->iImage = I_IMAGECALLBACK;
    pItem->state = 0;
    pItem->stateMask = LVIS_SELECTED;
    // The row carries a bare pointer to this entry, so the entry must outlive its row.
    pItem->lParam = reinterpret_cast<LPARAM>(this);
}

LPCSTR CItemEntry::GetColumnTextPtr(int nSortCode)
{
    return nSortCode == 0 ? GetName() : nullptr;
}

int CItemEntry::GetImage()
{
    return m_nImage;
}

UINT CItemEntry::GetMenuId(int*)
{
    return 0;
}

UINT CItemEntry::GetDefaultCommand()
{
    int nSubMenu = 0;
    const UINT nMenuId = GetMenuId(&nSubMenu);
    if (!nMenuId)
        return 0;
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nMenuId));
    if (!hMenu)
        return 0;
    UINT nCommand = 0;
    if (HMENU hSub = ::GetSubMenu(hMenu, nSubMenu)) {
        const UINT nFirst = ::GetMenuItemID(hSub, 0);
        // GetMenuItemID gives -1 when the first item opens a sub-menu or does not exist; callers
        // see that as 0, meaning no default command.
        nCommand = nFirst == static_cast<UINT>(-1) ? 0 : nFirst;
    }
    ::DestroyMenu(hMenu);
    return nCommand;
}

int CItemEntry::SetImage(int nImage)
{
    const int nPrevious = m_nImage;
    m_nImage = nImage;
    return nPrevious;
}

void CItemEntry::ShowProperties() {}

void CItemEntry::SetState(BOOL bSelected)
{
    if (m_pContainer)
        m_pContainer->SetEntryState(this, bSelected);
}

void CItemEntry::Refresh() {}

void CItemEntry::Open()
{
    Open(FALSE);
}

LRESULT CItemEntry::Open(BOOL bPost)
{
    const UINT nCommand = GetDefaultCommand();
    if (!nCommand)
        return 0;
    const HWND hFrame = m_pContainer ? m_pContainer->GetFrameHwnd() : nullptr;
    // Posting returns before the command runs and skips the entry's own handlers.
    if (bPost)
        return ::PostMessageA(hFrame, WM_COMMAND, nCommand, 0);
    // A command in the entry's own map, such as ID_ITEM_PROPERTIES, ends here and is not sent to
    // the frame.
    if (OnCmdMsg(nCommand, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    return ::SendMessageA(hFrame, WM_COMMAND, nCommand, 0);
}

BOOL CItemEntry::SupportsFormat(UINT)
{
    return FALSE;
}

void* CItemEntry::GetFormatData(UINT, int* pnSize)
{
    if (pnSize)
        *pnSize = 0;
    return nullptr;
}

int CItemEntry::GetSortKey()
{
    return 0;
}

int CItemEntry::CompareKey(CItemEntry* pOther)
{
    const int a = GetSortKey(), b = pOther->GetSortKey();
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CItemEntry::CompareText(CItemEntry* pOther, int nSortCode)
{
    LPCSTR a = GetColumnTextPtr(nSortCode);
    LPCSTR b = pOther->GetColumnTextPtr(nSortCode);
    if (a && b)
        return lstrcmpA(a, b);
    // A missing text compares lower than a present one, and two missing texts are equal.
    return a ? 1 : (b ? -1 : 0);
}

int CItemEntry::ReportError(int nCode, int nSeverity, DWORD dwExtra, LPCSTR lpszText)
{
    if (!m_bReportErrors)
        return 0;
    return DspErrOwner(m_pContainer ? m_pContainer->GetFrameWnd() : nullptr, nCode, nSeverity, dwExtra, lpszText);
}

CWnd* CItemEntry::GetOwnerWnd()
{
    CWnd* pWnd = m_pContainer ? m_pContainer->GetFrameWnd() : nullptr;
    return GetTopEnabledOwner(pWnd);
}

HWND CItemEntry::GetOwnerHwnd()
{
    return CWnd::SafeHandle(GetOwnerWnd());
}

// Delete is disabled while commands are routed to this row; commands not mapped here fall back to
// the map of CItemEntry.
BEGIN_MESSAGE_MAP(CNewItemEntry, CItemEntry)
    ON_COMMAND(ID_ITEM_NEW, OnNewItem)
    ON_UPDATE_COMMAND_UI(ID_ITEM_DELETE, OnUpdateDelete)
END_MESSAGE_MAP()

CNewItemEntry::CNewItemEntry(CItemContainer* pContainer, UINT nLabelId) : CItemEntry(pContainer)
{
    m_strLabel.LoadString(nLabelId);
}

BOOL CNewItemEntry::Rename(LPCSTR)
{
    return FALSE;
}

LPCSTR CNewItemEntry::GetName()
{
    return m_strLabel;
}

LPCSTR CNewItemEntry::GetColumnText(int, CString*)
{
    return nullptr;
}

BOOL CNewItemEntry::IsSingleOnly()
{
    return TRUE;
}

BOOL CNewItemEntry::CanEditLabel()
{
    return FALSE;
}

int CNewItemEntry::GetSortKey()
{
    return -1;
}

int CNewItemEntry::SetNewEntryImage(int nImage)
{
    const int nPrevious = m_nNewEntryImage;
    m_nNewEntryImage = nImage;
    return nPrevious;
}

int CNewItemEntry::GetNewEntryImage()
{
    return m_nNewEntryImage;
}
