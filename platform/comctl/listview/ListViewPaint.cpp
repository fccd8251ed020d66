// Drawing the list view: the column header of the report view, then each row's state
// image, image, label and sub-item texts, with the selection and the focus.
#include "ListView.h"

#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"

#include <algorithm>

namespace vl::comctl {

namespace {

constexpr int kTextInset = 2;

UINT AlignmentOf(int fmt)
{
    // Only the two low bits hold the alignment; other format flags must not disturb the choice.
    switch (fmt & 3) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

// The index a row's state bits name in the state image list, or -1 for none.
int StateImageIndex(UINT state)
{
    // The image number sits in bits 12 to 15 and counts from one: 0x2000 gives 2 - 1 = 1, and zero
    // gives -1.
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1;
}

} // namespace

void ListView::Paint(HDC dc) const
{
    const int saved = SaveDC(dc);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SelectObject(dc, user::controls::FontOf(m_hwnd));
    SetBkMode(dc, TRANSPARENT);
    const int header = HeaderHeight();
    // Keeps rows that are partly scrolled out from drawing over the header's area.
    IntersectClipRect(dc, 0, header, client.right, client.bottom);
    for (int i = 0; i < Count(); ++i) {
        const ItemParts parts = Parts(i);
        RECT visible{};
        // Rows outside the window are skipped, which also spares the owner the questions PaintItem
        // would send for their callback texts and images.
        if (IntersectRect(&visible, &parts.bounds, &client))
            PaintItem(dc, i, parts);
    }
    // This lifts the clipping, which would otherwise shut out the header drawn next.
    RestoreDC(dc, saved);
    if (header) {
        const int again = SaveDC(dc);
        SelectObject(dc, user::controls::FontOf(m_hwnd));
        SetBkMode(dc, TRANSPARENT);
        PaintHeader(dc);
        RestoreDC(dc, again);
    }
}

void ListView::PaintHeader(HDC dc) const
{
    RECT cell{0, 0, 0, HeaderHeight()};
    for (const ListColumn& column : m_columns) {
        cell.right = cell.left + column.width;
        RECT face = cell;
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        PaintLabel(dc, column.text, cell, column.fmt);
        cell.left = cell.right;
    }
    // Fills the space right of the last column; if the columns are wider than the window, the
    // rectangle has no width.
    RECT rest{cell.left, 0, std::max(static_cast<int>(cell.left), user::controls::ClientWidth(m_hwnd)), cell.bottom};
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
}

void ListView::PaintLabel(HDC dc, const std::string& text, RECT rect, int fmt) const
{
    InflateRect(&rect, -kTextInset, 0);
    // DT_NOPREFIX shows an ampersand as it is, and a text too long for its cell ends in an
    // ellipsis.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              AlignmentOf(fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void ListView::PaintItem(HDC dc, int index, const ItemParts& parts) const
{
    const ListItem& item = At(index);
    // Without the keyboard focus, a selected row looks selected only under LVS_SHOWSELALWAYS, and
    // then in the paler colours chosen below.
    const bool selected = (item.state & LVIS_SELECTED) && (m_focused || (Style() & LVS_SHOWSELALWAYS));
    if ((Style() & LVS_OWNERDRAWFIXED) && View() == LVS_REPORT) {
        // The owner is told of the selection whether or not the list has the focus, unlike the
        // drawing below; the focus state does depend on it.
        UINT state = (item.state & LVIS_SELECTED) ? ODS_SELECTED : 0;
        if ((item.state & LVIS_FOCUSED) && m_focused)
            state |= ODS_FOCUS;
        DRAWITEMSTRUCT draw{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(m_hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                            state, m_hwnd, dc, parts.bounds, static_cast<ULONG_PTR>(item.param)};
        if (HWND parent = GetParent(m_hwnd))
            SendMessageA(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        // The owner draws the entire row, sub-items included, so nothing else is painted here.
        return;
    }
    const int stateImage = StateImageIndex(item.state);
    if (stateImage >= 0 && m_images[LVSIL_STATE])
        ImageList_Draw(m_images[LVSIL_STATE], stateImage, dc, parts.state.left, parts.state.top, ILD_NORMAL);
    const HIMAGELIST images = m_images[View() == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
    if (images) {
        const int image = ShownImage(index);
        if (image >= 0)
            ImageList_Draw(images, image, dc, parts.icon.left, parts.icon.top, selected ? ILD_SELECTED : ILD_NORMAL);
    }
    // The label of a row being edited is left out, while its images and sub-items are still drawn.
    const bool editing = index == m_editItem && m_edit;
    if (!editing) {
        if (selected) {
            FillRect(dc, &parts.label, GetSysColorBrush(m_focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(m_focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        } else {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        }
        PaintLabel(dc, ShownText(index, 0), parts.label,
                   View() == LVS_ICON ? LVCFMT_CENTER : (m_columns.empty() ? LVCFMT_LEFT : m_columns.front().fmt));
        if ((item.state & LVIS_FOCUSED) && m_focused)
            DrawFocusRect(dc, &parts.label);
    }
    if (View() != LVS_REPORT)
        return;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int left = m_columns.empty() ? 0 : m_columns.front().width;
    // Column 0 was drawn as the label, so the cells start after its width. The text comes from the
    // column's own subItem number, which need not match its position.
    for (size_t c = 1; c < m_columns.size(); ++c) {
        const RECT cell{left, parts.bounds.top, left + m_columns[c].width, parts.bounds.bottom};
        PaintLabel(dc, ShownText(index, m_columns[c].subItem), cell, m_columns[c].fmt);
        left = cell.right;
    }
}

// The row as it is drawn, on white made transparent, to follow the mouse in a drag.
HIMAGELIST ListView::CreateDragImage(INT_PTR index, POINT* at) const
{
    if (!Valid(index))
        return nullptr;
    const ItemParts parts = Parts(static_cast<int>(index));
    const int width = std::max(1, static_cast<int>(parts.bounds.right - parts.bounds.left));
    const int height = std::max(1, static_cast<int>(parts.bounds.bottom - parts.bounds.top));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Moves the origin so that the row's top left corner falls on the bitmap's: a row at (0, 49)
    // is drawn at (0, 0) with its parts unchanged.
    SetViewportOrgEx(dc, -parts.bounds.left, -parts.bounds.top, nullptr);
    SelectObject(dc, user::controls::FontOf(m_hwnd));
    SetBkMode(dc, TRANSPARENT);
    PaintItem(dc, static_cast<int>(index), parts);
    // The bitmap must leave the device context before the image list can take its contents.
    SelectObject(dc, old);
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(width, height, ILC_MASK, 1, 0);
    // White pixels within the row become transparent too. The list keeps its own copy, so the
    // bitmap can be deleted afterwards.
    ImageList_AddMasked(list, bitmap, RGB(255, 255, 255));
    DeleteObject(bitmap);
    // Reports where the row lies in the window, so the caller can work out the grip point. The
    // returned image list belongs to the caller.
    if (at)
        *at = {parts.bounds.left, parts.bounds.top};
    return list;
}

} // namespace vl::comctl
