// The common controls' sheet in its frame: the tabs are the pages' titles, the buttons
// OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help (with PSH_HASHELP).
#include "Sheet.h"

#include "comctl/SheetFrame.h"

#include <algorithm>

namespace vl::comctl {

void Sheet::Build()
{
    SIZE page{0, 0};
    std::vector<std::string> titles;
    for (SheetPage* p : m_pages) {
        if (const std::optional<vl::kernel::DialogTemplate> t = p->Template()) {
            const SIZE s = PagePixels(m_hwnd, *t);
            page = {std::max(page.cx, s.cx), std::max(page.cy, s.cy)};
        }
        titles.push_back(p->Title());
    }
    std::vector<SheetButton> buttons = {{IDOK, "OK", BS_DEFPUSHBUTTON | WS_GROUP}, {IDCANCEL, "Cancel", 0}};
    if (!(m_header.dwFlags & PSH_NOAPPLYNOW))
        buttons.push_back({IDC_PROPSHEET_APPLY, "&Apply", WS_DISABLED});
    if (m_header.dwFlags & PSH_HASHELP)
        buttons.push_back({IDHELP, "Help", 0});
    m_tab = BuildSheetFrame(m_hwnd, page, titles, buttons, m_header.hwndParent);
}

void Sheet::PlacePage(HWND page)
{
    PlaceSheetPage(m_hwnd, m_tab, page);
}

} // namespace vl::comctl
