// The sheet's protocol: activation and kill-active between pages, Apply and OK, Cancel,
// the Apply button's state, and the messages pages send to the sheet.
#include "Sheet.h"

#include "comctl/PropSheetSeams.h"
#include "comctl/tab.h"

namespace vl::comctl {

namespace {

// Names the window property that leads from a sheet's window to its Sheet object. It is set in
// WM_INITDIALOG and removed in WM_NCDESTROY.
constexpr char kSheetProp[] = "vl.comctl.sheet";

} // namespace

// The header is copied, but the strings it points to remain the caller's and must last until the
// sheet ends.
Sheet::Sheet(const PROPSHEETHEADERA& header, std::vector<SheetPage*> pages) : m_header(header), m_pages(std::move(pages))
{
}

Sheet::~Sheet()
{
    ReleasePages();
}

std::string Sheet::Caption() const
{
    std::string caption = TextOrString(m_header.hInstance, m_header.pszCaption);
    // With the flag, a caption of "Clock" becomes "Clock Properties".
    if (m_header.dwFlags & PSH_PROPTITLE)
        caption += " Properties";
    return caption;
}

vl::kernel::DialogFont Sheet::Font() const
{
    if (m_pages.empty())
        return {};
    const std::optional<vl::kernel::DialogTemplate> t = m_pages.front()->Template();
    return t && (t->style & DS_SETFONT) ? t->font : vl::kernel::DialogFont{};
}

// Picks the first page to show. A title that matches no page, or an index past the end such as 7
// of 3 pages, falls back to page 0; a sheet without pages gives -1, which Activate turns down.
int Sheet::StartPage() const
{
    const int count = static_cast<int>(m_pages.size());
    if (m_header.dwFlags & PSH_USEPSTARTPAGE) {
        const std::string wanted = TextOrString(m_header.hInstance, m_header.pStartPage);
        for (int i = 0; i < count; ++i) {
            if (m_pages[static_cast<size_t>(i)]->Title() == wanted)
                return i;
        }
        return count ? 0 : -1;
    }
    if (count == 0)
        return -1;
    return m_header.nStartPage < static_cast<UINT>(count) ? static_cast<int>(m_header.nStartPage) : 0;
}

void Sheet::DestroyPageWindows()
{
    for (SheetPage* page : m_pages) {
        if (page->window && IsWindow(page->window))
            DestroyWindow(page->window);
        // Clearing the handle makes a second call harmless and makes NotifyPage skip the page from
        // now on.
        page->window = nullptr;
    }
}

void Sheet::ReleasePages()
{
    if (m_released)
        return;
    // Set before the loop, so a page's release callback that leads back here cannot release the
    // pages twice.
    m_released = true;
    for (SheetPage* page : m_pages) {
        // A page the caller destroyed behind the sheet's back is not followed.
        if (SheetPage::FromHandle(page->Handle()))
            SheetPage::Release(page);
    }
}

// Sends one notification and returns the page's answer. A page without a window answers 0, which
// the callers read as consent: it may be left, it has nothing to apply and it does not object to
// Cancel.
LRESULT Sheet::NotifyPage(SheetPage& page, UINT code, LPARAM lParam)
{
    if (!page.window || !IsWindow(page.window))
        return 0;
    PSHNOTIFY notify{{m_hwnd, 0, code}, lParam};
    return SendMessageA(page.window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

bool Sheet::LeaveCurrent()
{
    if (m_current < 0)
        return true;
    return NotifyPage(*m_pages[static_cast<size_t>(m_current)], PSN_KILLACTIVE) == 0;
}

// Shows a page without asking the current one; that is the caller's part, through LeaveCurrent. On
// failure m_current keeps its old value, so the caller can put the tab selection back.
bool Sheet::Activate(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return false;
    SheetPage& page = *m_pages[static_cast<size_t>(index)];
    if (!page.window) {
        if (!page.CreateWindowIn(m_hwnd))
            return false;
        PlacePage(page.window);
    }
    NotifyPage(page, PSN_SETACTIVE);
    // The page's handler can run any code, including code that destroys the sheet or the page, so
    // both are checked again before they are used.
    if (!IsWindow(m_hwnd) || !page.window)
        return false;
    const HWND before = m_current >= 0 ? m_pages[static_cast<size_t>(m_current)]->window : nullptr;
    m_current = index;
    // The selection has to follow when the switch did not come from a click on a tab, as with
    // Ctrl+Tab, PSM_SETCURSEL or a refused Apply.
    TabCtrl_SetCurSel(m_tab, index);
    ShowWindow(page.window, SW_SHOW);
    if (before && before != page.window)
        ShowWindow(before, SW_HIDE);
    if (HWND help = GetDlgItem(m_hwnd, IDHELP))
        EnableWindow(help, (page.Description().dwFlags & PSP_HASHELP) != 0);
    // Focus stays on the tab control if it is there, so the arrow keys can go on through the tabs.
    // Otherwise it moves to the page's first tab stop, or to the tab control when the page has
    // none.
    if (GetFocus() != m_tab) {
        const HWND first = GetNextDlgTabItem(page.window, nullptr, FALSE);
        SetFocus(first && first != page.window ? first : m_tab);
    }
    return true;
}

bool Sheet::SwitchTo(int index)
{
    if (index == m_current)
        return true;
    if (index < 0 || index >= static_cast<int>(m_pages.size()) || !LeaveCurrent())
        return false;
    if (!Activate(index)) {
        TabCtrl_SetCurSel(m_tab, m_current);
        return false;
    }
    return true;
}

// Asks the current page to let go, then sends PSN_APPLY to the pages in order and stops at the
// first refusal. Pages before that one have already applied their changes. m_saved is set once
// every page has been asked and none refused, and it stays set if the user cancels later.
bool Sheet::Apply(bool fromOk)
{
    if (!LeaveCurrent())
        return false;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const LRESULT answer = NotifyPage(*m_pages[i], PSN_APPLY, fromOk);
        if (answer == PSNRET_INVALID_NOCHANGEPAGE || answer == PSNRET_INVALID) {
            // The page that refused is shown (or, for PSNRET_INVALID, the one that was).
            Activate(answer == PSNRET_INVALID ? m_current : static_cast<int>(i));
            return false;
        }
    }
    m_saved = true;
    m_changed.clear();
    if (HWND apply = GetDlgItem(m_hwnd, IDC_PROPSHEET_APPLY))
        EnableWindow(apply, FALSE);
    if (fromOk)
        End(IDOK);
    return true;
}

void Sheet::Cancel()
{
    // Just the current page can stop the cancel, with a nonzero answer. PSN_RESET then goes to
    // each page that has a window.
    if (m_current >= 0 && NotifyPage(*m_pages[static_cast<size_t>(m_current)], PSN_QUERYCANCEL) != 0)
        return;
    for (SheetPage* page : m_pages)
        NotifyPage(*page, PSN_RESET);
    End(IDCANCEL);
}

void Sheet::End(INT_PTR)
{
    // Only raises the flag. The modal loop in RunSheet watches Ended() and destroys the window
    // after it stops, so the handlers still on the stack keep a valid sheet.
    m_ended = true;
}

void Sheet::SetChanged(HWND page, bool changed)
{
    // Pages are kept in a set, so repeated PSM_CHANGED messages from one page count once. If two
    // pages report changes and one withdraws, Apply stays enabled for the other.
    if (changed)
        m_changed.insert(page);
    else
        m_changed.erase(page);
    if (HWND apply = GetDlgItem(m_hwnd, IDC_PROPSHEET_APPLY))
        EnableWindow(apply, !m_changed.empty());
}

void Sheet::PressButton(int id)
{
    // A disabled button ignores the request, as it would a click. The command goes through
    // WM_COMMAND, so it takes the same path as a real press.
    HWND button = GetDlgItem(m_hwnd, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessageA(m_hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

BOOL Sheet::Command(WORD id)
{
    switch (id) {
    case IDOK: Apply(true); return TRUE;
    case IDCANCEL: Cancel(); return TRUE;
    case IDC_PROPSHEET_APPLY: Apply(false); return TRUE;
    case IDHELP:
        if (m_current >= 0)
            NotifyPage(*m_pages[static_cast<size_t>(m_current)], PSN_HELP);
        return TRUE;
    default: return FALSE;
    }
}

INT_PTR Sheet::Notify(const NMHDR& header)
{
    if (header.hwndFrom != m_tab)
        return FALSE;
    if (header.code == TCN_SELCHANGING) {
        // The tab control reads the answer from DWLP_MSGRESULT, where TRUE forbids the change. The
        // FALSE or TRUE stored here is therefore the reverse of what LeaveCurrent returned.
        SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, LeaveCurrent() ? FALSE : TRUE);
        return TRUE;
    }
    // The old page already agreed during TCN_SELCHANGING, so this calls Activate and not SwitchTo,
    // which would ask it a second time. If the new page cannot be shown, the selection goes back.
    if (header.code == TCN_SELCHANGE && !Activate(TabCtrl_GetCurSel(m_tab)))
        TabCtrl_SetCurSel(m_tab, m_current);
    return FALSE;
}

bool Sheet::PreTranslate(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || m_pages.size() < 2)
        return false;
    if (msg.hwnd != m_hwnd && !IsChild(m_hwnd, msg.hwnd))
        return false;
    int step = 0;
    if (msg.wParam == VK_TAB)
        step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (msg.wParam == VK_NEXT)
        step = 1;
    else if (msg.wParam == VK_PRIOR)
        step = -1;
    if (step == 0)
        return false;
    const int count = static_cast<int>(m_pages.size());
    // Adding count keeps the sum from going negative: from page 0 of 3, a step back gives (0 - 1 +
    // 3) % 3 = 2. The key is used up even when the current page refuses to be left.
    SwitchTo((m_current + step + count) % count);
    return true;
}

INT_PTR Sheet::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog procedure's return value only says that the message was handled; what SendMessage
    // returns to the sender has to be stored in DWLP_MSGRESULT.
    const auto answer = [this](LRESULT result) {
        SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    };
    switch (message) {
    case WM_COMMAND: return Command(LOWORD(wParam));
    case WM_NOTIFY: return lParam ? Notify(*reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    case PSM_SETCURSEL: {
        int index = static_cast<int>(wParam);
        // A page handle takes precedence over the index in wParam. An unknown handle leaves -1,
        // which SwitchTo turns down once a page is current.
        if (lParam) {
            index = -1;
            for (size_t i = 0; i < m_pages.size(); ++i) {
                if (m_pages[i]->Handle() == reinterpret_cast<HPROPSHEETPAGE>(lParam))
                    index = static_cast<int>(i);
            }
        }
        return answer(SwitchTo(index));
    }
    case PSM_CHANGED: SetChanged(reinterpret_cast<HWND>(wParam), true); return answer(0);
    case PSM_UNCHANGED: SetChanged(reinterpret_cast<HWND>(wParam), false); return answer(0);
    case PSM_CANCELTOCLOSE:
        if (HWND cancel = GetDlgItem(m_hwnd, IDCANCEL))
            EnableWindow(cancel, FALSE);
        SetDlgItemTextA(m_hwnd, IDOK, "Close");
        return answer(0);
    case PSM_QUERYSIBLINGS:
        for (SheetPage* page : m_pages) {
            // Pages that have not been shown yet have no window and are passed over. The first
            // nonzero answer ends the round and goes back to the sender.
            if (page->window)
                if (LRESULT r = SendMessageA(page->window, PSM_QUERYSIBLINGS, wParam, lParam))
                    return answer(r);
        }
        return answer(0);
    case PSM_PRESSBUTTON: {
        static constexpr int kButtons[] = {IDOK, IDC_PROPSHEET_APPLY, IDCANCEL, IDHELP};
        // The table follows the order of the PSBTN values, which start at 3: PSBTN_CANCEL is 5, so
        // entry 2 gives IDCANCEL.
        if (wParam >= PSBTN_OK && wParam <= PSBTN_HELP)
            PressButton(kButtons[wParam - PSBTN_OK]);
        return answer(0);
    }
    case PSM_GETTABCONTROL: return answer(reinterpret_cast<LRESULT>(m_tab));
    case PSM_GETCURRENTPAGEHWND:
        return answer(m_current >= 0 ? reinterpret_cast<LRESULT>(m_pages[static_cast<size_t>(m_current)]->window) : 0);
    case WM_DESTROY:
        DestroyPageWindows();
        if (GetPageReleaseOrder() == PageReleaseOrder::BeforeNcDestroy)
            ReleasePages();
        return FALSE;
    case WM_NCDESTROY: RemovePropA(m_hwnd, kSheetProp); return FALSE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK Sheet::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* sheet = reinterpret_cast<Sheet*>(lParam);
        // The property must be set before Build and Activate, because messages that pages send to
        // the sheet while they are being made reach Message through it. Messages that arrive
        // before this point find no property and get FALSE.
        SetPropA(hwnd, kSheetProp, sheet);
        sheet->m_hwnd = hwnd;
        sheet->Build();
        if ((sheet->m_header.dwFlags & PSH_USECALLBACK) && sheet->m_header.pfnCallback)
            sheet->m_header.pfnCallback(hwnd, PSCB_INITIALIZED, 0);
        sheet->Activate(sheet->StartPage());
        // FALSE tells the dialog manager to leave the focus where Activate put it.
        return FALSE;
    }
    auto* sheet = static_cast<Sheet*>(GetPropA(hwnd, kSheetProp));
    return sheet ? sheet->Message(message, wParam, lParam) : FALSE;
}

} // namespace vl::comctl
