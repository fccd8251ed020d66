// The sheet's controls and geometry: a tab control that holds the largest page, the
// buttons in a row below it on the right, the sheet sized round them and centred on its
// owner.
#include "Sheet.h"

#include "comctl/tab.h"

#include <algorithm>

namespace vl::comctl {

namespace {

SIZE DialogUnits(HWND sheet, int cx, int cy)
{
    RECT r{0, 0, cx, cy};
    MapDialogRect(sheet, &r);
    return {r.right, r.bottom};
}

HWND MakeChild(HWND sheet, LPCSTR cls, LPCSTR text, DWORD style, int id)
{
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, sheet,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (child)
        SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(SendMessageA(sheet, WM_GETFONT, 0, 0)), FALSE);
    return child;
}

struct ButtonSpec {
    int id;
    const char* text;
    DWORD style;
};

void CentreOn(HWND sheet, HWND owner, SIZE size)
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner)
        GetWindowRect(owner, &area);
    const int x = std::max(0, area.left + (area.right - area.left - size.cx) / 2);
    const int y = std::max(0, area.top + (area.bottom - area.top - size.cy) / 2);
    SetWindowPos(sheet, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void Sheet::Build()
{
    SIZE page{0, 0};
    for (SheetPage* p : m_pages) {
        if (const std::optional<vl::kernel::DialogTemplate> t = p->Template()) {
            const SIZE s = DialogUnits(m_hwnd, t->cx, t->cy);
            page = {std::max(page.cx, s.cx), std::max(page.cy, s.cy)};
        }
    }
    const SIZE margin = DialogUnits(m_hwnd, 7, 7);
    const SIZE gap = DialogUnits(m_hwnd, 4, 4);
    const SIZE button = DialogUnits(m_hwnd, 50, 14);

    m_tab = MakeChild(m_hwnd, WC_TABCONTROLA, "", WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, IDC_PROPSHEET_TAB);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        std::string title = m_pages[i]->Title();
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        TabCtrl_InsertItem(m_tab, static_cast<int>(i), &item);
    }
    RECT tab{0, 0, std::max(page.cx, 4 * button.cx), page.cy};
    TabCtrl_AdjustRect(m_tab, TRUE, &tab);
    OffsetRect(&tab, margin.cx - tab.left, margin.cy - tab.top);
    MoveWindow(m_tab, tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top, FALSE);

    std::vector<ButtonSpec> buttons = {{IDOK, "OK", BS_DEFPUSHBUTTON | WS_GROUP}, {IDCANCEL, "Cancel", 0}};
    if (!(m_header.dwFlags & PSH_NOAPPLYNOW))
        buttons.push_back({IDC_PROPSHEET_APPLY, "&Apply", WS_DISABLED});
    if (m_header.dwFlags & PSH_HASHELP)
        buttons.push_back({IDHELP, "Help", 0});
    const int top = tab.bottom + gap.cy;
    int x = tab.right - static_cast<int>(buttons.size()) * button.cx - static_cast<int>(buttons.size() - 1) * gap.cx;
    for (const ButtonSpec& b : buttons) {
        HWND hwnd = MakeChild(m_hwnd, "Button", b.text, WS_TABSTOP | b.style, b.id);
        MoveWindow(hwnd, x, top, button.cx, button.cy, FALSE);
        x += button.cx + gap.cx;
    }

    RECT window, client;
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    const SIZE frame{(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom};
    CentreOn(m_hwnd, m_header.hwndParent, {tab.right + margin.cx + frame.cx, top + button.cy + margin.cy + frame.cy});
}

void Sheet::PlacePage(HWND page)
{
    RECT r;
    GetWindowRect(m_tab, &r);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
    TabCtrl_AdjustRect(m_tab, FALSE, &r);
    // Just after the tab control in z-order, so Tab moves from the tabs into the page.
    SetWindowPos(page, m_tab, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

} // namespace vl::comctl
