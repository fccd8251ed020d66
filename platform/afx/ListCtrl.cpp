/*
 * Turns each list view operation into a message sent to the control's window, which must exist by
 * then. Requests that need a structure fill a zeroed one on the stack; this works because
 * SendMessageA returns only after the control has handled the message. Window and image list
 * handles that come back are turned into objects through the calling thread's maps, so such an
 * object may be a temporary one that must not be kept past idle time.
 */
#include "ListCtrl.h"

#include "ThreadState.h"

namespace {

// Lets pointers, handles and the sort's function pointer all travel as a message's LPARAM.
template <typename T>
LPARAM AsParam(T value)
{
    return reinterpret_cast<LPARAM>(value);
}

} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::GetItemCount() const { return static_cast<int>(::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }
int CListCtrl::GetSelectedCount() const { return static_cast<int>(::SendMessageA(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0)); }

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column{};
    // The mask tells the control which members to read; a member whose bit is missing is ignored.
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    // The structure serves reading and writing alike, hence the non-const pointer; on insertion
    // the control only reads the text.
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    // A width of -1 means none was given, so the bit stays out and the control chooses.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return static_cast<int>(::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol), AsParam(&column)));
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol), 0)); }
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol), 0)); }

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // The width travels in the low word, so it has to fit in 16 bits.
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

int CListCtrl::InsertItem(const LVITEMA* pItem) { return static_cast<int>(::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, AsParam(pItem))); }

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    // The result is the index the item really got, which can differ from nItem in a sorted list,
    // or -1 on failure.
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(const LVITEMA* pItem) { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SETITEMA, 0, AsParam(pItem))); }
BOOL CListCtrl::GetItem(LVITEMA* pItem) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_GETITEMA, 0, AsParam(pItem))); }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
{
    // This message takes the item from wParam and needs no mask; only the subitem and the text are
    // read from the structure.
    LVITEMA item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), AsParam(&item)));
}

// The text grows until the list view leaves room to spare, as the framework's does.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    CString text;
    LVITEMA item{};
    item.iSubItem = nSubItem;
    for (int size = 256;; size *= 2) {
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        const LRESULT length = ::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), AsParam(&item));
        // A result of size - 1 may be a cut-off text or an exact fit, so both try again with twice
        // the room. A text of 254 characters ends the first round (254 < 255); one of 300 comes
        // back as 255, then fits in 512. A missing item gives length 0 and so an empty string.
        if (length < size - 1) {
            text.ReleaseBuffer(static_cast<int>(length));
            return text;
        }
    }
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item{};
    // Only the data bit is set, so the item's text, image and state stay as they are.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed read gives 0, the same as an item whose stored data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item{};
    item.state = nState;
    // Only the state bits in the mask change. An nItem of -1 applies the change to all items.
    item.stateMask = nMask;
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), AsParam(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(::SendMessageA(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem, so -1 begins at the first item; the result is -1 when nothing
    // matches.
    return static_cast<int>(::SendMessageA(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

int CListCtrl::FindItem(const LVFINDINFOA* pFindInfo, int nStart) const
{
    return static_cast<int>(::SendMessageA(m_hWnd, LVM_FINDITEMA, static_cast<WPARAM>(nStart), AsParam(pFindInfo)));
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem), 0)); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0)); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // The comparison function receives the two items' data values, not their indexes, followed by
    // dwData; items need distinct data set beforehand to be told apart.
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SORTITEMS, static_cast<WPARAM>(dwData), AsParam(pfnCompare)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

int CListCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    LVHITTESTINFO hit{};
    hit.pt = pt;
    // The control writes the flags into the structure and returns the item's index, or -1 when the
    // point is on none.
    const int nItem = static_cast<int>(::SendMessageA(m_hWnd, LVM_HITTEST, 0, AsParam(&hit)));
    if (pFlags)
        *pFlags = hit.flags;
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The control reads the wanted part of the item from left before it overwrites the rectangle,
    // so lpRect is input as well as output.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), AsParam(lpRect)));
}

BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const
{
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem), AsParam(lpPoint)));
}

BOOL CListCtrl::SetItemPosition(int nItem, POINT pt)
{
    // This form of the message takes a pointer to the point, so coordinates keep their full 32
    // bits instead of being packed into two words.
    return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SETITEMPOSITION32, static_cast<WPARAM>(nItem), AsParam(&pt)));
}

BOOL CListCtrl::Arrange(UINT nCode) { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_ARRANGE, nCode, 0)); }
BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(nItem), 0)); }
int CListCtrl::GetStringWidth(LPCSTR lpsz) const { return static_cast<int>(::SendMessageA(m_hWnd, LVM_GETSTRINGWIDTHA, 0, AsParam(lpsz))); }

CEdit* CListCtrl::EditLabel(int nItem)
{
    HWND hEdit = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, LVM_EDITLABELA, static_cast<WPARAM>(nItem), 0));
    // A null handle, when editing could not start, gives NULL. Otherwise the result is the object
    // already standing for the window, if it is a CEdit, or a new temporary CEdit.
    return AfxGetThreadState()->m_wndMap.FromHandleAs<CEdit>(hEdit);
}

CEdit* CListCtrl::GetEditControl() const
{
    HWND hEdit = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, LVM_GETEDITCONTROL, 0, 0));
    return AfxGetThreadState()->m_wndMap.FromHandleAs<CEdit>(hEdit);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // A null pImageList takes the control's list away. The control answers with the handle it held
    // before.
    const LRESULT hOld = ::SendMessageA(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageList),
                                        AsParam(pImageList ? pImageList->m_hImageList : nullptr));
    // Finds the caller's own object if the old handle is attached on this thread; NULL when no
    // list was set.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(hOld));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    const LRESULT hList = ::SendMessageA(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList), 0);
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(hList));
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    HIMAGELIST hDrag = reinterpret_cast<HIMAGELIST>(
        ::SendMessageA(m_hWnd, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(nItem), AsParam(lpPoint)));
    if (!hDrag)
        return nullptr;
    // The new list needs an owner, so it gets a permanent object rather than one from FromHandle:
    // a temporary would vanish at idle time and leave the list undestroyed. Deleting this object
    // destroys the list too.
    auto* pDrag = new CImageList;
    pDrag->Attach(hDrag);
    return pDrag;
}
