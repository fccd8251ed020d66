/*
 * Shows a container's entries in a list control that fills the window, and hands the list's
 * notifications, commands and menu requests back to the container. Creation attaches the
 * container, then sets images, columns, rows and view in that order; sorting and showing follow in
 * a posted message. A row's item data is its CItemEntry pointer, which ties rows to entries even
 * after sorting has changed the row numbers. Destruction detaches the container and clears the
 * pointer, so handlers that can run later test it first.
 */
#include "ContainerListWnd.h"

#include "ItemEntry.h"

#include "vlcontainers.h"

#include <new>

namespace {

// The class lives in the window manager; a failed registration is tried again by the next
// window.
BOOL EnsureContainerClass()
{
    WNDCLASSA wc{};
    // An existing registration counts as success, so the constructor and Create can both call
    // this; Create is the one that acts on a failure.
    if (::GetClassInfoA(AfxGetInstanceHandle(), VL_CONTAINER_CLASS, &wc))
        return TRUE;
    wc.style = CS_DBLCLKS;
    // A placeholder: MFC puts its own window procedure in place while the window is created, and
    // that one serves the message map.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = VL_CONTAINER_CLASS;
    return ::RegisterClassA(&wc) != 0;
}

// Pairs of command and list style. The styles do not follow the order of the commands: the rows
// give 0, 2, 3 and 1, so a table is needed rather than arithmetic on the ids.
constexpr UINT kViewCommands[][2] = {
    {ID_VIEW_LARGE_ICONS, LVS_ICON},
    {ID_VIEW_SMALL_ICONS, LVS_SMALLICON},
    {ID_VIEW_LIST, LVS_LIST},
    {ID_VIEW_DETAILS, LVS_REPORT},
};

int ViewOfCommand(UINT nID)
{
    for (const auto& row : kViewCommands)
        if (row[0] == nID)
            return static_cast<int>(row[1]);
    // No view has this value: SetViewType ignores it and HasViewImages answers FALSE.
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CContainerListWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_CONTAINER_SORT_AND_SHOW, OnSortAndShow)
    ON_COMMAND_RANGE(ID_VIEW_LARGE_ICONS, ID_VIEW_DETAILS, OnViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_LARGE_ICONS, ID_VIEW_DETAILS, OnUpdateViewCommand)
    ON_COMMAND(ID_VIEW_AUTO_ARRANGE, OnAutoArrange)
    ON_UPDATE_COMMAND_UI(ID_VIEW_AUTO_ARRANGE, OnUpdateAutoArrange)
END_MESSAGE_MAP()

CContainerListWnd::CContainerListWnd(BOOL bDeleteOnDestroy) : m_bDeleteOnDestroy(bDeleteOnDestroy)
{
    EnsureContainerClass();
}

BOOL CContainerListWnd::Create(CAbsContainer* pContainer, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                               CWnd* pMessageBar)
{
    if (!pContainer || !EnsureContainerClass())
        return FALSE;
    // Both are set before the window is made, because OnCreate runs inside the Create call below
    // and Populate asks the container for everything.
    m_pContainer = pContainer;
    m_pMessageBar = pMessageBar;
    return CWnd::Create(VL_CONTAINER_CLASS, "", dwStyle, rect, pParent, nID);
}

BOOL CContainerListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A plain child: none of a frame's class, edge or title.
    return CWnd::PreCreateWindow(cs);
}

void CContainerListWnd::PostNcDestroy()
{
    // The frame's own version is not called, as it would delete the object even when the owner
    // asked to keep it with FALSE.
    if (m_bDeleteOnDestroy)
        delete this;
}

int CContainerListWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // CWnd's handler is called directly, which leaves out the view and layout work a frame does on
    // creation.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The list starts without WS_VISIBLE, so rows are added and first sorted unseen.
    if (!m_list.Create(WS_CHILD, client, this, VL_CONTAINER_LIST_ID) || !Populate())
        return -1;
    // Posted rather than called, so it runs after creation has finished. The first parameter is 1
    // if this window was created visible; with 0 the list stays hidden.
    PostMessage(WM_CONTAINER_SORT_AND_SHOW, (lpCreateStruct->style & WS_VISIBLE) ? 1 : 0, 0);
    return 0;
}

void CContainerListWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The list has no window until OnCreate has made it, and a size message before that must not
    // touch it.
    if (m_list.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_list.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CContainerListWnd::OnDestroy()
{
    // A failure while detaching must not stop the destruction: both kinds of exception end here,
    // so the pointer is still cleared and the base handler still runs.
    if (m_pContainer) {
        try {
            m_pContainer->DetachWindow();
        } catch (CException* e) {
            e->Delete();
        } catch (const std::bad_alloc&) {
        }
    }
    // Notifications that arrive while the list itself is being torn down now find no container and
    // are left alone.
    m_pContainer = nullptr;
    CFrameWnd::OnDestroy();
}

void CContainerListWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (m_list.GetSafeHwnd())
        m_list.SetFocus();
}

void CContainerListWnd::OnEnable(BOOL bEnable)
{
    if (m_list.GetSafeHwnd())
        m_list.EnableWindow(bEnable);
    CWnd::OnEnable(bEnable);
}

LRESULT CContainerListWnd::OnSortAndShow(WPARAM wParam, LPARAM)
{
    // Sorted before it is shown, so the rows do not visibly jump into order.
    if (m_pContainer)
        SortItems(m_pContainer->LoadLastSort());
    if (wParam)
        m_list.ShowWindow(SW_SHOW);
    return 0;
}

BOOL CContainerListWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The container gets a command before this window's own map with the view commands. CWnd's
    // routing below stops at this window; a frame's would go on to the application.
    if (m_pContainer && m_pContainer->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CContainerListWnd::OnViewCommand(UINT nID)
{
    SetViewType(ViewOfCommand(nID));
}

void CContainerListWnd::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    const int nView = ViewOfCommand(pCmdUI->m_nID);
    // A view is offered when the list has what it needs to draw it.
    pCmdUI->Enable(HasViewImages(nView));
    pCmdUI->SetRadio(GetViewType() == nView);
}

void CContainerListWnd::OnAutoArrange()
{
    SetAutoArrange(!GetAutoArrange());
}

void CContainerListWnd::OnUpdateAutoArrange(CCmdUI* pCmdUI)
{
    const int nView = GetViewType();
    // Automatic arranging has a meaning in the two icon views alone, so here the command is greyed
    // and unchecked whatever the style says.
    if (nView == LVS_REPORT || nView == LVS_LIST) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(GetAutoArrange() ? 1 : 0);
}

void CContainerListWnd::SetViewType(int nView)
{
    const int nCurrent = GetViewType();
    // Accepts 0 to 3, which also drops the -1 of an unknown command. Choosing the current view
    // again returns before the container is told of a change.
    if (nView < LVS_ICON || nView > LVS_LIST || nView == nCurrent)
        return;
    // The container hears of the change, with the new and the old view, while the list still shows
    // the old one.
    if (m_pContainer)
        m_pContainer->OnViewChanged(nView, nCurrent);
    m_list.SetView(nView);
}

int CContainerListWnd::GetViewType()
{
    return m_list.GetView();
}

BOOL CContainerListWnd::HasViewImages(int nView)
{
    // Details depends on columns, not on pictures; small icons and list share the small image
    // list.
    switch (nView) {
    case LVS_ICON: return GetImageList(LVSIL_NORMAL) != nullptr;
    case LVS_REPORT: return m_nColumnCount > 0;
    case LVS_SMALLICON:
    case LVS_LIST: return GetImageList(LVSIL_SMALL) != nullptr;
    default: return FALSE;
    }
}

void CContainerListWnd::Arrange(int nCode)
{
    m_list.Arrange(static_cast<UINT>(nCode));
}

BOOL CContainerListWnd::SetImageList(int nType, HIMAGELIST hList)
{
    // The message returns the previous image list, which is NULL the first time, so its result
    // says nothing about success.
    m_list.SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nType), reinterpret_cast<LPARAM>(hList));
    return TRUE;
}

HIMAGELIST CContainerListWnd::GetImageList(int nType)
{
    return reinterpret_cast<HIMAGELIST>(m_list.SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nType), 0));
}

int CContainerListWnd::GetColumnWidth(int nColumn)
{
    return m_list.GetColumnWidth(nColumn);
}

BOOL CContainerListWnd::SortItems(int nSortCode)
{
    // Must be stored before sorting starts: the callback receives this window, and CompareItems
    // reads the code from the member.
    m_nSortCode = nSortCode;
    return m_list.SortItems(CompareCallback, reinterpret_cast<DWORD_PTR>(this));
}

int CALLBACK CContainerListWnd::CompareCallback(LPARAM lParamA, LPARAM lParamB, LPARAM lParamSort)
{
    // The list hands over the item data of two rows, which here are entry pointers, not row
    // numbers.
    return reinterpret_cast<CContainerListWnd*>(lParamSort)->CompareItems(lParamA, lParamB);
}

int CContainerListWnd::CompareItems(LPARAM lParamA, LPARAM lParamB)
{
    if (!m_pContainer)
        return 0;
    return m_pContainer->CompareEntries(reinterpret_cast<CItemEntry*>(lParamA), reinterpret_cast<CItemEntry*>(lParamB),
                                        m_nSortCode);
}

BOOL CContainerListWnd::Refill(BOOL bFill)
{
    // FALSE just empties the list. A refill puts the rows in the container's order; a sorted view
    // needs SortItems afterwards.
    m_list.DeleteAllItems();
    return bFill ? FillRows() : TRUE;
}

void CContainerListWnd::UpdateEntry(CItemEntry* pEntry)
{
    if (const int nRow = FindEntry(pEntry); nRow != -1)
        UpdateRow(nRow);
}

void CContainerListWnd::UpdateRow(int nRow)
{
    m_list.Update(nRow);
}

BOOL CContainerListWnd::InsertEntryRow(int nIndex)
{
    if (!m_pContainer)
        return FALSE;
    // Declared outside the try block so that the code after the handlers can remove a half-filled
    // row; -1 means nothing was inserted.
    int nRow = -1;
    try {
        LVITEMA item{};
        CString text;
        item.iItem = nIndex;
        if (!m_pContainer->GetItemInfo(nIndex, &item, &text))
            return FALSE;
        // From here on the row number counts, not the container index, since the list decides
        // where the row lands.
        nRow = m_list.InsertItem(&item);
        if (nRow == -1)
            return FALSE;
        CItemEntry* pEntry = reinterpret_cast<CItemEntry*>(item.lParam);
        // Column 0 came with the item itself. With three columns this loop sets columns 1 and 2.
        for (int nColumn = 1; nColumn < m_nColumnCount; ++nColumn) {
            text.Empty();
            // A returned pointer is used as it is; NULL means the text was left in the string,
            // which is emptied for each column so that no earlier text shows through.
            LPCSTR lpszText = m_pContainer->GetSubItemText(nRow, pEntry, nColumn, &text);
            if (!m_list.SetItemText(nRow, nColumn, lpszText ? lpszText : static_cast<LPCSTR>(text))) {
                m_list.DeleteItem(nRow);
                return FALSE;
            }
        }
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    if (nRow != -1)
        m_list.DeleteItem(nRow);
    return FALSE;
}

int CContainerListWnd::AppendLastRow()
{
    // The container must already hold the new entry. With four rows shown and five entries held,
    // entry 4 is inserted and 4, the count read before the insertion, is returned.
    const int nRow = m_list.GetItemCount();
    if (!m_pContainer || !InsertEntryRow(m_pContainer->GetEntryCount() - 1))
        return -1;
    return nRow;
}

BOOL CContainerListWnd::DeleteEntryRow(CItemEntry* pEntry)
{
    const int nRow = FindEntry(pEntry);
    return nRow != -1 && DeleteRow(nRow);
}

BOOL CContainerListWnd::DeleteRow(int nRow)
{
    return m_list.DeleteItem(nRow);
}

HWND CContainerListWnd::EditLabel(CItemEntry* pEntry)
{
    const int nRow = FindEntry(pEntry);
    // An entry without a row gives -1, while the list answers NULL when it refuses to edit, so a
    // caller has two failure values to test.
    return nRow == -1 ? reinterpret_cast<HWND>(-1) : EditRow(nRow);
}

HWND CContainerListWnd::EditRow(int nRow)
{
    return reinterpret_cast<HWND>(m_list.SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(nRow), 0));
}

BOOL CContainerListWnd::GetItemEntry(int nRow, CItemEntry** ppEntry)
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = nRow;
    // On FALSE the output stays as it was, which is why callers start with a null entry. A row
    // without item data fails too.
    if (nRow < 0 || !m_list.GetItem(&item) || !item.lParam)
        return FALSE;
    *ppEntry = reinterpret_cast<CItemEntry*>(item.lParam);
    return TRUE;
}

int CContainerListWnd::FindEntry(CItemEntry* pEntry)
{
    if (!pEntry)
        return -1;
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(pEntry);
    // Starting after -1 searches from the first row. The search goes by pointer, so it is right in
    // whatever order the rows stand.
    return m_list.FindItem(&find, -1);
}

UINT CContainerListWnd::GetEntryState(CItemEntry* pEntry, UINT nMask)
{
    const int nRow = FindEntry(pEntry);
    // An entry without a row gives 0, the same answer as one with none of the asked states.
    return nRow == -1 ? 0 : m_list.GetItemState(nRow, nMask);
}

BOOL CContainerListWnd::SelectEntry(CItemEntry* pEntry, BOOL bSelect)
{
    const int nRow = FindEntry(pEntry);
    // The test for -1 matters: the list would take that row number to mean all rows.
    return nRow != -1 && SelectRow(nRow, bSelect);
}

BOOL CContainerListWnd::SelectRow(int nRow, BOOL bSelect)
{
    // The mask limits the change to selection and leaves the focus mark alone.
    return m_list.SetItemState(nRow, bSelect ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int CContainerListWnd::GetSelectedCount()
{
    return m_list.GetSelectedCount();
}

int CContainerListWnd::GetNextSelectedRow(int nRow)
{
    // Begin with -1 and pass back the row found; -1 comes back when no selected row follows.
    return m_list.GetNextItem(nRow, LVNI_SELECTED);
}

BOOL CContainerListWnd::GetEntryRect(CItemEntry* pEntry, RECT* pRect, int nCode)
{
    const int nRow = FindEntry(pEntry);
    return nRow != -1 && GetRowRect(nRow, pRect, nCode);
}

BOOL CContainerListWnd::GetRowRect(int nRow, RECT* pRect, int nCode)
{
    if (!m_list.GetItemRect(nRow, pRect, static_cast<UINT>(nCode)))
        return FALSE;
    ::MapWindowPoints(m_list.GetSafeHwnd(), GetSafeHwnd(), reinterpret_cast<POINT*>(pRect), 2);
    return TRUE;
}

BOOL CContainerListWnd::Populate()
{
    // Attaching comes first, and columns come before rows, because InsertEntryRow fills as many
    // columns as have been counted. On failure OnCreate returns -1.
    if (!m_pContainer || !m_pContainer->AttachWindow(this))
        return FALSE;
    Arrange(LVA_DEFAULT);
    if (!SetImageLists() || !InsertColumns() || !FillRows())
        return FALSE;
    SetViewType(m_pContainer->LoadLastView());
    return TRUE;
}

BOOL CContainerListWnd::SetImageLists()
{
    for (int nType = LVSIL_NORMAL; nType <= LVSIL_STATE; ++nType)
        if (HIMAGELIST hList = m_pContainer->GetImageList(nType))
            SetImageList(nType, hList);
    return TRUE;
}

BOOL CContainerListWnd::InsertColumns()
{
    m_nColumnCount = 0;
    for (;;) {
        int nFormat = LVCFMT_LEFT, nWidth = 100;
        CString title;
        // The counter is both the next column asked for and the final count: with two columns, 0
        // and 1 succeed, 2 is refused and the count stays 2. Left alignment and a width of 100
        // hold unless the container changes them.
        if (!m_pContainer->GetColumnInfo(m_nColumnCount, &nFormat, &title, &nWidth))
            return TRUE;
        if (m_list.InsertColumn(m_nColumnCount, title, nFormat, nWidth, m_nColumnCount) == -1)
            return FALSE;
        ++m_nColumnCount;
    }
}

BOOL CContainerListWnd::FillRows()
{
    const int nCount = m_pContainer ? m_pContainer->GetEntryCount() : 0;
    for (int i = 0; i < nCount; ++i)
        if (!InsertEntryRow(i))
            return FALSE;
    return TRUE;
}

BOOL CContainerListWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // Both the id and the window must match; notifications from elsewhere, or with codes not
    // handled here, go on to the frame.
    if (pHeader && pHeader->idFrom == VL_CONTAINER_LIST_ID && pHeader->hwndFrom == m_list.GetSafeHwnd() &&
        HandleListNotify(pHeader, pResult))
        return TRUE;
    return CFrameWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CContainerListWnd::HandleListNotify(NMHDR* pHeader, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_pContainer)
        return FALSE;
    switch (pHeader->code) {
    case LVN_GETDISPINFOA:
        m_pContainer->OnGetDispInfo(&reinterpret_cast<NMLVDISPINFOA*>(pHeader)->item);
        return TRUE;
    case LVN_BEGINLABELEDITA: {
        LVITEMA* pItem = &reinterpret_cast<NMLVDISPINFOA*>(pHeader)->item;
        // The list reads a nonzero result as a refusal, so the container's yes becomes 0.
        if (pItem->iItem != -1)
            *pResult = m_pContainer->CanEditLabel(pItem) ? 0 : 1;
        return TRUE;
    }
    case LVN_ENDLABELEDITA: {
        LVITEMA* pItem = &reinterpret_cast<NMLVDISPINFOA*>(pHeader)->item;
        // The result stays 0, so the list does not take over the typed text by itself; the
        // container decides what becomes of it.
        if (pItem->iItem != -1)
            m_pContainer->OnEndLabelEdit(pItem);
        return TRUE;
    }
    case LVN_COLUMNCLICK:
        m_pContainer->OnColumnClick(reinterpret_cast<NMLISTVIEW*>(pHeader)->iSubItem);
        return TRUE;
    case LVN_ITEMCHANGED:
        m_pContainer->OnItemChanged(reinterpret_cast<NMLISTVIEW*>(pHeader));
        return TRUE;
    case LVN_KEYDOWN:
        m_pContainer->OnKeyDown(reinterpret_cast<NMLVKEYDOWN*>(pHeader));
        return TRUE;
    case NM_DBLCLK: {
        POINT point{};
        ::GetCursorPos(&point);
        m_list.ScreenToClient(&point);
        const int nRow = m_list.HitTest(point);
        CItemEntry* pEntry = nullptr;
        // A double click beside the rows still reaches the container, with row -1 and a null
        // entry.
        if (nRow != -1)
            GetItemEntry(nRow, &pEntry);
        m_pContainer->OnDoubleClick(nRow, pEntry);
        return TRUE;
    }
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
        DragNotify(reinterpret_cast<NMLISTVIEW*>(pHeader), pHeader->code == LVN_BEGINRDRAG);
        return TRUE;
    default:
        return FALSE;
    }
}

void CContainerListWnd::DragNotify(NMLISTVIEW* pInfo, BOOL bRight)
{
    CItemEntry* pEntry = nullptr;
    if (pInfo->iItem != -1)
        GetItemEntry(pInfo->iItem, &pEntry);
    // The list reports the point in its own coordinates; the container gets it in this window's.
    POINT point = pInfo->ptAction;
    ::MapWindowPoints(m_list.GetSafeHwnd(), GetSafeHwnd(), &point, 1);
    if (bRight)
        m_pContainer->OnBeginRDrag(pInfo->iItem, pEntry, point.x, point.y);
    else
        m_pContainer->OnBeginDrag(pInfo->iItem, pEntry, point.x, point.y);
}

CPoint CContainerListWnd::KeyboardMenuPoint()
{
    CRect area;
    const int nRow = GetNextSelectedRow(-1);
    // Without a selected row the empty area gives the list's top left corner. Otherwise it is the
    // centre of the first selected row: bounds from (0, 20) to (200, 36) give (100, 28).
    if (nRow == -1 || !m_list.GetItemRect(nRow, &area, LVIR_BOUNDS))
        area.SetRectEmpty();
    CPoint point(area.left + area.Width() / 2, area.top + area.Height() / 2);
    m_list.ClientToScreen(&point);
    return point;
}

void CContainerListWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // Requests from other windows take the default handling, as do those that find no menu further
    // down.
    if (!m_pContainer || CWnd::SafeHandle(pWnd) != m_list.GetSafeHwnd()) {
        Default();
        return;
    }
    // The keyboard's menu key sends (-1, -1): the menu appears at the selection.
    const bool bFromKeyboard = point.x == -1 && point.y == -1;
    if (bFromKeyboard)
        point = KeyboardMenuPoint();
    int nSubMenu = 0;
    HWND hOwner = GetSafeHwnd();
    UINT nMenu = 0;
    const int nSelected = GetSelectedCount();
    // The number of selected rows picks the menu: none gives the background menu, one the entry's,
    // more the one for a selection. The container may also name another submenu or another window
    // to receive the commands.
    if (nSelected == 0) {
        nMenu = m_pContainer->GetBackgroundMenu(&nSubMenu, &hOwner);
    } else {
        CPoint client = point;
        m_list.ScreenToClient(&client);
        // From the keyboard the selected row is taken directly, since the computed point need not
        // hit it, for example when the row is scrolled out of sight.
        const int nRow = bFromKeyboard ? GetNextSelectedRow(-1) : m_list.HitTest(client);
        if (nRow != -1 && nSelected == 1) {
            CItemEntry* pEntry = nullptr;
            GetItemEntry(nRow, &pEntry);
            nMenu = m_pContainer->GetEntryMenu(nRow, pEntry, &nSubMenu, &hOwner);
        } else if (nRow != -1) {
            nMenu = m_pContainer->GetSelectionMenu(&nSubMenu, &hOwner);
        } else {
            return;  // a click beside the selected rows shows no menu
        }
    }
    if (!nMenu) {
        Default();
        return;
    }
    // A popup must be taken out of the loaded menu to be tracked. It belongs to that menu, so
    // destroying the menu frees both.
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nMenu));
    HMENU hPopup = hMenu ? ::GetSubMenu(hMenu, nSubMenu) : nullptr;
    if (!hPopup) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        Default();
        return;
    }
    ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, point.x, point.y, 0, hOwner, nullptr);
    ::DestroyMenu(hMenu);
}
