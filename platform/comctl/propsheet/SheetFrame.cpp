// The sheet's frame: a tab control that holds the largest page, the buttons in a row below
// it on the right, the sheet sized round them and centred on its owner; and its modal run.
#include "comctl/SheetFrame.h"

#include "comctl/tab.h"

#include "user/ModalLoop.h"
#include "user/ModalSeams.h"

#include <algorithm>
#include <memory>

namespace vl::comctl {

namespace {

// Converts dialog units to pixels with the sheet's own font. With base units of 8 by 16, a 50 by
// 14 button becomes 50 * 8 / 4 = 100 by 14 * 16 / 8 = 28 pixels.
SIZE DialogUnits(HWND sheet, int cx, int cy)
{
    RECT r{0, 0, cx, cy};
    MapDialogRect(sheet, &r);
    return {r.right, r.bottom};
}

// The control starts with no size, and BuildSheetFrame moves it into place later. It is given the
// sheet's font because a new control does not take over its parent's.
HWND MakeChild(HWND sheet, LPCSTR cls, LPCSTR text, DWORD style, int id)
{
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, sheet,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (child)
        SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(SendMessageA(sheet, WM_GETFONT, 0, 0)), FALSE);
    return child;
}

void CentreOn(HWND sheet, HWND owner, SIZE size)
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner)
        GetWindowRect(owner, &area);
    // An owner from 100 to 900 and a sheet 400 wide give 100 + (800 - 400) / 2 = 300. A sheet
    // larger than its owner could come out negative; the limit of 0 keeps its top left corner from
    // lying beyond the screen origin.
    const int x = std::max(0, area.left + (area.right - area.left - size.cx) / 2);
    const int y = std::max(0, area.top + (area.bottom - area.top - size.cy) / 2);
    SetWindowPos(sheet, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void AsChildDialog(vl::kernel::DialogTemplate& t)
{
    // WS_VISIBLE is removed so that a page stays hidden until Activate shows it, and WS_POPUP
    // because it cannot go with WS_CHILD. DS_CONTROL, added below, lets Tab move into the page's
    // controls as if they were the sheet's own.
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                             DS_MODALFRAME | DS_CENTER | DS_ABSALIGN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    t.style = (t.style & ~kFrame) | WS_CHILD | DS_CONTROL | DS_3DLOOK;
    t.exStyle &= ~static_cast<DWORD>(WS_EX_DLGMODALFRAME);
    t.x = 0;
    t.y = 0;
    t.caption.clear();
    t.menu = {};
}

SIZE PagePixels(HWND sheet, const vl::kernel::DialogTemplate& page)
{
    return DialogUnits(sheet, page.cx, page.cy);
}

// Works from the page outwards: page area, tab control round it, button row below, margins, then
// the window's border. The sheet can only be sized last, when all of these are known.
HWND BuildSheetFrame(HWND sheet, SIZE page, const std::vector<std::string>& titles,
                     const std::vector<SheetButton>& buttons, HWND owner)
{
    const SIZE margin = DialogUnits(sheet, 7, 7);
    const SIZE gap = DialogUnits(sheet, 4, 4);
    const SIZE button = DialogUnits(sheet, 50, 14);
    const int count = static_cast<int>(buttons.size());

    HWND tab = MakeChild(sheet, WC_TABCONTROLA, "", WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, IDC_PROPSHEET_TAB);
    for (size_t i = 0; i < titles.size(); ++i) {
        // A copy is needed because pszText is not a pointer to const.
        std::string title = titles[i];
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        TabCtrl_InsertItem(tab, static_cast<int>(i), &item);
    }
    // The area is at least as wide as the button row: three buttons of 100 with gaps of 8 need
    // 316, even if the page is only 200 wide.
    RECT frame{0, 0, std::max(page.cx, count * button.cx + (count - 1) * gap.cx), page.cy};
    // TRUE turns the page area into the tab control's full rectangle, whose left and top can fall
    // below 0. The offset that follows moves that corner to the margin.
    TabCtrl_AdjustRect(tab, TRUE, &frame);
    OffsetRect(&frame, margin.cx - frame.left, margin.cy - frame.top);
    MoveWindow(tab, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);

    const int top = frame.bottom + gap.cy;
    // Starts the row so that its last button ends at the tab control's right edge: with an edge at
    // 330, three buttons of 100 and two gaps of 8, x is 330 - 300 - 16 = 14.
    int x = frame.right - count * button.cx - (count - 1) * gap.cx;
    for (const SheetButton& b : buttons) {
        HWND hwnd = MakeChild(sheet, "Button", b.text, WS_TABSTOP | b.style, b.id);
        MoveWindow(hwnd, x, top, button.cx, button.cy, FALSE);
        x += button.cx + gap.cx;
    }

    RECT window, client;
    GetWindowRect(sheet, &window);
    GetClientRect(sheet, &client);
    // The difference between window and client size is the caption and frame, which SetWindowPos
    // counts but the layout above does not.
    const SIZE border{(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom};
    CentreOn(sheet, owner, {frame.right + margin.cx + border.cx, top + button.cy + margin.cy + border.cy});
    return tab;
}

void PlaceSheetPage(HWND sheet, HWND tab, HWND page)
{
    RECT r;
    GetWindowRect(tab, &r);
    // Two points make the rectangle, taken from screen to sheet coordinates, which is what a
    // child's position is given in.
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
    TabCtrl_AdjustRect(tab, FALSE, &r);
    // The page is put directly after the tab control in z-order, which is also the order in which
    // Tab visits them.
    SetWindowPos(page, tab, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

HWND TopLevelOwner(HWND hwnd)
{
    // Climbs from a control to the window that holds it, since disabling only a child would leave
    // the rest of its window usable. Null stays null.
    while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

void RunSheetModally(HWND sheet, HWND owner, const std::function<bool()>& ended,
                     const std::function<bool(MSG&)>& preTranslate)
{
    const HWND focusBefore = GetFocus();
    // An owner that was already disabled is left alone here and afterwards, so this run does not
    // enable a window that something else has disabled.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    // Cleared when the loop ends, so a late announcement does nothing.
    const auto waiting = std::make_shared<bool>(false);
    // The sheet may have ended while it was being created. It is then never shown, and the loop's
    // condition fails at once.
    if (!ended()) {
        ShowWindow(sheet, SW_SHOWNORMAL);
        *waiting = true;
        // The lambda holds its own share of the flag, so it can still be called after this
        // function has returned.
        vl::user::AnnounceFromLoop(sheet, [waiting] { return *waiting; });
    }
    // Also stops when the window is destroyed from outside, without OK or Cancel.
    vl::user::RunModalLoop([&] { return !ended() && IsWindow(sheet); }, MSGF_DIALOGBOX, preTranslate);
    *waiting = false;
    // The owner comes back before the sheet goes, so activation returns to it.
    if (disableOwner)
        EnableWindow(owner, TRUE);
    if (IsWindow(sheet))
        ShowWindow(sheet, SW_HIDE);
    if (focusBefore && IsWindow(focusBefore) && IsWindowEnabled(focusBefore))
        SetFocus(focusBefore);
}

} // namespace vl::comctl
