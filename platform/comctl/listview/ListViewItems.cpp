// Rows, their texts, images and states, and the notifications their changes send.
#include "ListView.h"

#include "user/controls/ControlKit.h"

#include "kernel/text.h"

#include <algorithm>
#include <cstring>

namespace vl::comctl {

namespace {

// Size of the buffer that the owner may fill with a callback text, terminator included, so such a
// text holds at most 259 characters. A text that the owner points to itself is not bound by it.
constexpr size_t kShownTextMax = 260;
// Insert applies these bits through ChangeState so that the owner hears of them; other bits, such
// as the state image, are stored at insertion without a notification. NextItem uses the same mask
// to pick its criteria out of the LVNI_ flags, which share these values.
constexpr UINT kStateBits = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED;

// A caller that gives no buffer or no room gets nothing written, and GetItem and GetColumn still
// report success.
void CopyOut(const std::string& text, LPSTR buffer, int size)
{
    if (buffer && size > 0)
        user::controls::CopyText(text, static_cast<WPARAM>(size), buffer);
}

bool IsCallback(LPCSTR text)
{
    // The marker is a special pointer value and not a string, so it is compared by address, and
    // this test must come before anything reads the text.
    return text == LPSTR_TEXTCALLBACKA;
}

} // namespace

// SendMessageA returns only after the owner has handled the message, so the structure may live on
// the caller's stack. The header has to be the first member of a larger notification structure,
// because the owner receives just its address. The owner can change the list meanwhile, so a row
// index or reference may be stale on return. Without a parent the answer is 0.
LRESULT ListView::Notify(NMHDR& header, UINT code) const
{
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    header.code = code;
    const HWND parent = GetParent(m_hwnd);
    return parent ? SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

LRESULT ListView::NotifyItem(UINT code, int index, POINT at, UINT newState, UINT oldState, UINT changed) const
{
    NMLISTVIEW info{};
    info.iItem = index;
    info.uNewState = newState;
    info.uOldState = oldState;
    info.uChanged = changed;
    info.ptAction = at;
    // Notifications about the whole list pass -1, so the param is looked up only for a valid
    // index.
    info.lParam = Valid(index) ? At(index).param : 0;
    return Notify(info.hdr, code);
}

// Gives the stored text, or asks the owner when the text was set as a callback. The answer is not
// stored, so measuring, searching and painting can each send the question again. The index must be
// valid.
std::string ListView::ShownText(int index, int subItem) const
{
    const ListItem& item = At(index);
    // Sub-item n lies at subItems[n - 1], since number 0 is the row's own text. A sub-item beyond
    // the stored ones counts as an empty, non-callback text.
    const bool callback = subItem == 0 ? item.textCallback
                                       : static_cast<size_t>(subItem) <= item.subItems.size() && item.subItems[subItem - 1].callback;
    if (!callback) {
        if (subItem == 0)
            return item.text;
        return static_cast<size_t>(subItem) <= item.subItems.size() ? item.subItems[subItem - 1].text : std::string();
    }
    char buffer[kShownTextMax] = {};
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(sizeof buffer);
    info.item.lParam = item.param;
    Notify(info.hdr, LVN_GETDISPINFOA);
    // The owner may point at a text of its own; no text shows as empty.
    if (!info.item.pszText || IsCallback(info.item.pszText))
        return {};
    // Ends the text even if the owner filled all 260 bytes. The return then copies it into a
    // string before the buffer goes out of scope.
    buffer[sizeof buffer - 1] = '\0';
    return info.item.pszText;
}

int ListView::ShownImage(int index) const
{
    const ListItem& item = At(index);
    if (item.image != I_IMAGECALLBACK)
        return item.image;
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = index;
    // This value stays if the owner gives no answer, and PaintItem draws no image for a negative
    // index.
    info.item.iImage = -1;
    info.item.lParam = item.param;
    Notify(info.hdr, LVN_GETDISPINFOA);
    return info.item.iImage;
}

LRESULT ListView::Insert(const LVITEMA* request)
{
    if (!request || request->iSubItem != 0 || request->iItem < 0)
        return -1;
    ListItem item;
    if (request->mask & LVIF_TEXT) {
        item.textCallback = IsCallback(request->pszText);
        if (!item.textCallback && request->pszText)
            item.text = request->pszText;
    }
    if (request->mask & LVIF_IMAGE)
        item.image = request->iImage;
    if (request->mask & LVIF_PARAM)
        item.param = request->lParam;
    // The bits in kStateBits are held back here: stored at once, they would leave ChangeState
    // below with no difference to find, and the owner would not be told.
    if (request->mask & LVIF_STATE)
        item.state = request->state & request->stateMask & ~kStateBits;
    size_t at = std::min(static_cast<size_t>(request->iItem), m_items.size());
    const DWORD sort = Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
    if (sort && !item.textCallback) {
        const bool ascending = sort == LVS_SORTASCENDING;
        // In a sorted list the requested index is ignored and the row goes before the first one
        // that sorts strictly after it, so equal texts keep their order of insertion. Ascending,
        // "b" put into "a", "b", "d" passes "a" and the equal "b" and lands at 2. If no row sorts
        // after it, it goes to the end.
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const ListItem& other) {
            const int order = lstrcmpiA(item.text.c_str(), other.text.c_str());
            return ascending ? order < 0 : order > 0;
        });
        at = static_cast<size_t>(it - m_items.begin());
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    // A row inserted at or above the edited one pushes it down, so the index moves along to keep
    // naming the same row.
    if (m_editItem >= static_cast<int>(at))
        ++m_editItem;
    // The selection and focus come with their notifications, as a change to a row in place.
    if ((request->mask & LVIF_STATE) && (request->state & request->stateMask & kStateBits))
        ChangeState(static_cast<int>(at), request->state, request->stateMask & kStateBits);
    Changed();
    return static_cast<LRESULT>(at);
}

LRESULT ListView::SetItem(const LVITEMA* request, bool notifyState)
{
    if (!request || !Valid(request->iItem))
        return FALSE;
    ListItem& item = At(request->iItem);
    if (request->iSubItem > 0) {
        // A sub-item stores nothing but a text, so a request for its image, param or state changes
        // nothing and still succeeds.
        if (!(request->mask & LVIF_TEXT))
            return TRUE;
        return SetItemText(request->iItem, request);
    }
    if (request->mask & LVIF_TEXT) {
        item.textCallback = IsCallback(request->pszText);
        item.text = !item.textCallback && request->pszText ? request->pszText : "";
    }
    if (request->mask & LVIF_IMAGE)
        item.image = request->iImage;
    if (request->mask & LVIF_PARAM)
        item.param = request->lParam;
    if (request->mask & LVIF_STATE) {
        // With notifyState the request follows the rules of SetStateRequest, such as a single
        // focused row. Otherwise the bits are written straight into the row, with no notification
        // and no effect on other rows.
        if (notifyState)
            SetStateRequest(request->iItem, request);
        else
            item.state = (item.state & ~request->stateMask) | (request->state & request->stateMask);
    }
    Changed();
    return TRUE;
}

LRESULT ListView::GetItem(LVITEMA* item) const
{
    if (!item || !Valid(item->iItem))
        return FALSE;
    const ListItem& row = At(item->iItem);
    if (item->mask & LVIF_TEXT)
        CopyOut(ShownText(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    // Image, param and state belong to the whole row; for a sub-item these fields stay as the
    // caller left them.
    if (item->iSubItem > 0)
        return TRUE;
    if (item->mask & LVIF_IMAGE)
        item->iImage = ShownImage(item->iItem);
    if (item->mask & LVIF_PARAM)
        item->lParam = row.param;
    if (item->mask & LVIF_STATE)
        item->state = row.state & item->stateMask;
    return TRUE;
}

LRESULT ListView::GetItemText(INT_PTR index, LVITEMA* item) const
{
    if (!item || !Valid(index) || !item->pszText || item->cchTextMax <= 0)
        return 0;
    const std::string text = ShownText(static_cast<int>(index), item->iSubItem);
    return user::controls::CopyText(text, static_cast<WPARAM>(item->cchTextMax), item->pszText);
}

LRESULT ListView::SetItemText(INT_PTR index, const LVITEMA* item)
{
    if (!item || !Valid(index) || item->iSubItem < 0)
        return FALSE;
    ListItem& row = At(index);
    const bool callback = IsCallback(item->pszText);
    const std::string text = !callback && item->pszText ? item->pszText : "";
    if (item->iSubItem == 0) {
        row.text = text;
        row.textCallback = callback;
    } else {
        // Storage grows only as far as needed, with empty texts in the gap: setting sub-item 3 on
        // a row that holds one entry makes three and fills the last, at position 2.
        if (row.subItems.size() < static_cast<size_t>(item->iSubItem))
            row.subItems.resize(static_cast<size_t>(item->iSubItem));
        row.subItems[static_cast<size_t>(item->iSubItem) - 1] = {text, callback};
    }
    Changed();
    return TRUE;
}

LRESULT ListView::Delete(INT_PTR index)
{
    if (!Valid(index))
        return FALSE;
    // The edit is ended without being accepted while the index still names the row.
    if (m_editItem == index)
        EndEdit(false);
    NotifyItem(LVN_DELETEITEM, static_cast<int>(index));
    // The owner may have removed rows while handling the notification, so the index is checked
    // again before the erase. The message goes out before the row does so that it can carry the
    // row's param.
    if (!Valid(index))
        return FALSE;
    m_items.erase(m_items.begin() + index);
    if (m_editItem > index)
        --m_editItem;
    if (m_editPending == index)
        m_editPending = -1;
    // Keeps the first shown row within the list: with m_top at 9, deleting one of ten rows makes
    // it 8, and an empty list gives 0.
    m_top = std::clamp(m_top, 0, std::max(0, Count() - 1));
    Changed();
    return TRUE;
}

// The owner may answer LVN_DELETEALLITEMS with TRUE to hear of no single row.
LRESULT ListView::DeleteAll()
{
    EndEdit(false);
    if (!NotifyItem(LVN_DELETEALLITEMS, -1)) {
        // Rows stay in place while they are announced, so that NotifyItem can still pass each
        // param. Count is read again on each pass because the owner may change the list.
        for (int i = 0; i < Count(); ++i)
            NotifyItem(LVN_DELETEITEM, i);
    }
    m_items.clear();
    m_top = 0;
    m_originY = 0;
    m_editPending = -1;
    Changed();
    return TRUE;
}

// Bits outside the mask are kept: a focused row (1) given LVIS_SELECTED (2) in both state and mask
// becomes 3. Returns false and sends nothing if no bit differs. The new state is stored before the
// notification, so an owner who reads the row back sees it. The index must be valid.
bool ListView::ChangeState(int index, UINT state, UINT mask)
{
    ListItem& item = At(index);
    const UINT old = item.state;
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return false;
    item.state = now;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    NotifyItem(LVN_ITEMCHANGED, index, {}, now, old, LVIF_STATE);
    return true;
}

// Index -1 changes every row and tells the owner once, naming no row.
LRESULT ListView::SetStateRequest(INT_PTR index, const LVITEMA* item)
{
    if (!item)
        return FALSE;
    const UINT mask = item->stateMask;
    if (index == -1) {
        // The rows are written directly, since ChangeState would send one notification for each
        // changed row.
        for (ListItem& row : m_items)
            row.state = (row.state & ~mask) | (item->state & mask);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        NotifyItem(LVN_ITEMCHANGED, -1, {}, item->state & mask, 0, LVIF_STATE);
        return TRUE;
    }
    if (!Valid(index))
        return FALSE;
    const int row = static_cast<int>(index);
    // In a single-selection list the other rows lose their selection first, so the owner hears of
    // each loss before the gain.
    if ((mask & LVIS_SELECTED) && (item->state & LVIS_SELECTED) && (Style() & LVS_SINGLESEL)) {
        for (int i = 0; i < Count(); ++i) {
            if (i != row)
                ChangeState(i, 0, LVIS_SELECTED);
        }
    }
    // Takes the focus from the row that has it, as FocusedItem reports only the first one it
    // finds.
    if ((mask & LVIS_FOCUSED) && (item->state & LVIS_FOCUSED)) {
        const int focused = FocusedItem();
        if (focused >= 0 && focused != row)
            ChangeState(focused, 0, LVIS_FOCUSED);
    }
    ChangeState(row, item->state, mask);
    return TRUE;
}

void ListView::SelectOnly(int index)
{
    for (int i = 0; i < Count(); ++i) {
        if (i != index)
            ChangeState(i, 0, LVIS_SELECTED);
    }
    ChangeState(index, LVIS_SELECTED, LVIS_SELECTED);
    MoveFocus(index);
}

// Also scrolls the row into view. The index must be valid, because ChangeState looks the row up
// unchecked.
void ListView::MoveFocus(int index)
{
    const int focused = FocusedItem();
    if (focused >= 0 && focused != index)
        ChangeState(focused, 0, LVIS_FOCUSED);
    ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    EnsureVisible(index);
}

int ListView::SelectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const ListItem& i) { return i.state & LVIS_SELECTED; }));
}

int ListView::FocusedItem() const
{
    for (int i = 0; i < Count(); ++i) {
        if (At(i).state & LVIS_FOCUSED)
            return i;
    }
    return -1;
}

LRESULT ListView::NextItem(INT_PTR start, UINT flags) const
{
    const UINT wanted = flags & kStateBits;
    const int step = (flags & LVNI_ABOVE) ? -1 : 1;
    // The start row itself is left out: going down from 4 begins at 5, and LVNI_ABOVE begins at 3.
    // A negative start begins at the first row, or at the last when going up.
    int i = start < 0 ? (step > 0 ? 0 : Count() - 1) : static_cast<int>(start) + step;
    for (; i >= 0 && i < Count(); i += step) {
        // A row must have all the wanted bits; with none wanted, the next row in that direction
        // matches.
        if ((At(i).state & wanted) == wanted)
            return i;
    }
    return -1;
}

LRESULT ListView::Find(INT_PTR start, const LVFINDINFOA* info) const
{
    if (!info || Count() == 0)
        return -1;
    const int first = start < 0 ? 0 : static_cast<int>(start) + 1;
    // Of five rows with start 2, a plain search looks at 3 and 4, while a wrapping one goes 3, 4,
    // 0, 1, 2 and so ends on the start row. Starting from the last row without wrapping gives a
    // span of 0.
    const int span = (info->flags & LVFI_WRAP) ? Count() : Count() - std::min(first, Count());
    for (int k = 0; k < span; ++k) {
        const int i = (first + k) % Count();
        // A search by param takes precedence, and any text flags beside it are ignored.
        if (info->flags & LVFI_PARAM) {
            if (At(i).param == info->lParam)
                return i;
            continue;
        }
        if (!(info->flags & (LVFI_STRING | LVFI_PARTIAL)) || !info->psz)
            continue;
        const std::string text = ShownText(i, 0);
        const int n = lstrlenA(info->psz);
        // A partial search compares just the first n characters, ignoring case, so "rep" finds
        // "Report". The length test keeps the comparison inside the row's text.
        const bool match = (info->flags & LVFI_PARTIAL)
                               ? static_cast<int>(text.size()) >= n &&
                                     CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), n, info->psz, n) == CSTR_EQUAL
                               : lstrcmpiA(text.c_str(), info->psz) == 0;
        if (match)
            return i;
    }
    return -1;
}

LRESULT ListView::Sort(LPARAM sortParam, PFNLVCOMPARE compare)
{
    if (!compare)
        return FALSE;
    // Sorting moves rows to other indexes, so a running edit is ended first, and the pending one
    // is dropped below.
    EndEdit(false);
    // The callback sees only the params of two rows. Rows it calls equal keep their order, and
    // state and position travel with each row.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&](const ListItem& a, const ListItem& b) { return compare(a.param, b.param, sortParam) < 0; });
    m_editPending = -1;
    Changed();
    return TRUE;
}

LRESULT ListView::InsertColumn(INT_PTR index, const LVCOLUMNA* column)
{
    if (!column || index < 0)
        return -1;
    ListColumn c;
    const size_t at = std::min(static_cast<size_t>(index), m_columns.size());
    c.fmt = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
    c.width = (column->mask & LVCF_WIDTH) ? column->cx : 0;
    c.text = (column->mask & LVCF_TEXT) && column->pszText ? column->pszText : "";
    // Without an explicit number the column shows the sub-item of its own position at insertion: a
    // third column gets 2. Later insertions and deletions do not renumber it, so position and
    // sub-item may differ.
    c.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : static_cast<int>(at);
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), std::move(c));
    Changed();
    return static_cast<LRESULT>(at);
}

LRESULT ListView::GetColumn(INT_PTR index, LVCOLUMNA* column) const
{
    if (!column || index < 0 || static_cast<size_t>(index) >= m_columns.size())
        return FALSE;
    const ListColumn& c = m_columns[static_cast<size_t>(index)];
    if (column->mask & LVCF_FMT)
        column->fmt = c.fmt;
    if (column->mask & LVCF_WIDTH)
        column->cx = c.width;
    if (column->mask & LVCF_TEXT)
        CopyOut(c.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = c.subItem;
    return TRUE;
}

LRESULT ListView::DeleteColumn(INT_PTR index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_columns.size())
        return FALSE;
    // The rows keep their sub-item texts; only the column that showed them goes.
    m_columns.erase(m_columns.begin() + index);
    Changed();
    return TRUE;
}

} // namespace vl::comctl
