// The framework's sheet and pages: activation, kill-active, OK, Cancel and Apply Now, the
// modified state, and the pages' answers when a common-controls sheet hosts them.
#include "PropertySheet.h"

#include "ModuleState.h"
#include "WindowCreateHook.h"

#include "comctl/SheetFrame.h"
#include "comctl/tab.h"

#include "kernel/ModuleResources.h"

#include <algorithm>
#include <optional>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
END_MESSAGE_MAP()

namespace {

// Decodes a dialog resource into an editable template. A null name or a missing resource gives
// nullopt, which callers treat as a page without a size, a caption or a font.
std::optional<vl::kernel::DialogTemplate> LoadTemplate(LPCSTR lpszName)
{
    if (!lpszName)
        return std::nullopt;
    const std::optional<vl::kernel::ResourceData> data =
        vl::kernel::FindModuleResource(AfxFindResourceHandle(lpszName, RT_DIALOG), lpszName, RT_DIALOG);
    if (!data)
        return std::nullopt;
    return vl::kernel::DecodeDialog(data->data, data->size);
}

} // namespace

// Pages.

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption)
{
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption)
    : CDialog(lpszTemplateName), m_nIDCaption(nIDCaption)
{
}

// Sheet and page hold plain pointers to each other, so whichever ends first has to cut the link:
// here the page leaves the list, and the sheet's destructor clears m_pSheet in the pages that
// outlive it.
CPropertyPage::~CPropertyPage()
{
    if (m_pSheet)
        std::erase(m_pSheet->m_pages, this);
}

CString CPropertyPage::GetTitle() const
{
    // A caption id that fails to load falls through to the template's caption, and a template that
    // fails to load gives an empty title.
    CString title;
    if (m_nIDCaption && title.LoadString(m_nIDCaption))
        return title;
    const std::optional<vl::kernel::DialogTemplate> t = LoadTemplate(m_lpszTemplateName);
    return t ? CString(t->caption.c_str()) : CString();
}

BOOL CPropertyPage::CreatePage(HWND hWndSheet)
{
    std::optional<vl::kernel::DialogTemplate> t = LoadTemplate(m_lpszTemplateName);
    // A page that already has a window is refused, so a page object never stands for two windows.
    if (!t || m_hWnd)
        return FALSE;
    vl::comctl::AsChildDialog(*t);
    // The hook must be alive during the create call: nothing after it ties the new window to this
    // object.
    AfxWindowCreateHook hook(this);
    return ::CreateDialogIndirectParamA(AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG), &*t, hWndSheet,
                                        AfxDlgProc, 0) != nullptr;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The flag is stored first because UpdateApplyNow reads it from every page. With no framework
    // sheet, the page's parent window is taken to be the common controls' sheet and is told by
    // message.
    m_bChanged = bChanged;
    if (m_pSheet)
        m_pSheet->UpdateApplyNow();
    else if (m_hWnd)
        ::SendMessageA(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheet)
        m_pSheet->CancelToClose();
    else if (m_hWnd)
        ::SendMessageA(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Calls CWnd's version directly, passing over CDialog, so that a page does not handle dialog
    // keys by itself.
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only notifications from the parent window are the sheet's; those from the page's own
    // controls go on to CDialog.
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (!pHeader || pHeader->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (pHeader->code) {
    // Several answers are the reverse of the virtual's result: PSN_SETACTIVE takes 0 for yes and
    // -1 for no, while for PSN_KILLACTIVE and PSN_QUERYCANCEL a non-zero result means refusal. An
    // OnKillActive that returns FALSE therefore becomes 1 and keeps the page.
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *pResult = !OnKillActive(); return TRUE;
    case PSN_APPLY: *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); *pResult = 0; return TRUE;
    case PSN_QUERYCANCEL: *pResult = !OnQueryCancel(); return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// The sheet.

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nCurPage(static_cast<int>(iSelectPage))
{
    m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nCurPage(static_cast<int>(iSelectPage))
{
}

CPropertySheet::~CPropertySheet()
{
    for (CPropertyPage* pPage : m_pages)
        pPage->m_pSheet = nullptr;
}

int CPropertySheet::IndexOf(const CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // A null page or one already in the list is ignored, so IndexOf has one answer for each page.
    if (!pPage || IndexOf(pPage) >= 0)
        return;
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    // Before the sheet has a window there is no tab control, and OnInitDialog makes the tabs from
    // the list. Afterwards the tab is inserted at the index of the page just appended, because tab
    // and page indexes must agree.
    if (m_hWndTab) {
        CString title = pPage->GetTitle();
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.GetBuffer(0);
        TabCtrl_InsertItem(m_hWndTab, GetPageCount() - 1, &item);
        title.ReleaseBuffer();
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(IndexOf(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    // This also catches the -1 that IndexOf gives the other overload for a page not in this sheet.
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
    // Taken before the list changes, since m_nCurPage is adjusted below and could no longer be
    // compared with nPage.
    const bool bActive = m_hWnd && nPage == m_nCurPage;
    if (pPage->m_hWnd)
        pPage->DestroyWindow();
    pPage->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_hWndTab)
        TabCtrl_DeleteItem(m_hWndTab, nPage);
    // Keeps the index on the same page, or on a neighbour if that page went. With current page 2,
    // removing page 0 makes it 1, still the same page. Removing the current page 1 of three leaves
    // 1, now the following page; removing the current last page 2 steps back to 1.
    if (nPage < m_nCurPage || m_nCurPage >= GetPageCount())
        m_nCurPage = std::max(0, m_nCurPage - 1);
    if (bActive)
        Activate(m_nCurPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nCurPage);
}

// Shows a page, creating its window on first use. It does not ask the page being left, so callers
// run OnKillActive first where a refusal must count. A failed creation returns before m_nCurPage
// changes, and the old page stays current.
BOOL CPropertySheet::Activate(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage)
        return FALSE;
    if (!pPage->m_hWnd) {
        if (!pPage->CreatePage(m_hWnd))
            return FALSE;
        vl::comctl::PlaceSheetPage(m_hWnd, m_hWndTab, pPage->m_hWnd);
    }
    // The old page has to be looked up before m_nCurPage is overwritten. It is null when the page
    // is already current, as on the first showing, so that the page is not hidden again right
    // after being shown.
    CPropertyPage* pBefore = m_nCurPage != nPage ? GetActivePage() : nullptr;
    m_nCurPage = nPage;
    TabCtrl_SetCurSel(m_hWndTab, nPage);
    pPage->OnSetActive();
    pPage->ShowWindow(SW_SHOW);
    if (pBefore && pBefore->m_hWnd)
        pBefore->ShowWindow(SW_HIDE);
    // Focus stays on the tab control if it is there, so arrow keys can go on moving along the
    // tabs. Otherwise it goes to the page's first tab stop, or to the tab control when the page
    // has none.
    if (::GetFocus() != m_hWndTab) {
        const HWND hFirst = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE);
        ::SetFocus(hFirst && hFirst != pPage->m_hWnd ? hFirst : m_hWndTab);
    }
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!GetPage(nPage))
        return FALSE;
    // Without a window only the choice is recorded; OnInitDialog activates that page later.
    if (!m_hWnd) {
        m_nCurPage = nPage;
        return TRUE;
    }
    if (nPage == m_nCurPage)
        return TRUE;
    CPropertyPage* pCurrent = GetActivePage();
    // A refusal puts the tab selection back on the current page, so tab and page stay in step.
    if (pCurrent && pCurrent->m_hWnd && !pCurrent->OnKillActive()) {
        TabCtrl_SetCurSel(m_hWndTab, m_nCurPage);
        return FALSE;
    }
    return Activate(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(IndexOf(pPage));
}

void CPropertySheet::UpdateApplyNow()
{
    if (!m_hWnd)
        return;
    const bool bAny = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->m_bChanged; });
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), bAny);
}

void CPropertySheet::CancelToClose()
{
    if (!m_hWnd)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
    ::SetDlgItemTextA(m_hWnd, IDOK, "Close");
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    // The page area takes the largest width and the largest height separately: pages of 200x100
    // and 150x180 give 200x180. A page whose template fails to load adds no size but still adds a
    // title, which keeps tab and page indexes equal.
    SIZE size{0, 0};
    std::vector<std::string> titles;
    for (CPropertyPage* pPage : m_pages) {
        if (const std::optional<vl::kernel::DialogTemplate> t = LoadTemplate(pPage->m_lpszTemplateName)) {
            const SIZE s = vl::comctl::PagePixels(m_hWnd, *t);
            size = {std::max(size.cx, s.cx), std::max(size.cy, s.cy)};
        }
        titles.emplace_back(static_cast<LPCSTR>(pPage->GetTitle()));
    }
    const std::vector<vl::comctl::SheetButton> buttons = {
        {IDOK, "OK", BS_DEFPUSHBUTTON | WS_GROUP},
        {IDCANCEL, "Cancel", 0},
        {ID_APPLY_NOW, "&Apply Now", WS_DISABLED},
        {ID_HELP, "Help", 0},
    };
    m_hWndTab = vl::comctl::BuildSheetFrame(m_hWnd, size, titles, buttons, ::GetWindow(m_hWnd, GW_OWNER));
    // A starting index out of range, such as one given to the constructor, falls back to the first
    // page.
    if (!GetPage(m_nCurPage))
        m_nCurPage = 0;
    Activate(m_nCurPage);
    // Apply Now is built disabled; this enables it if a page was marked modified before the sheet
    // opened.
    UpdateApplyNow();
    // FALSE tells the dialog manager to leave the focus where Activate put it.
    return FALSE;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // The test for a null m_hWndTab matters before the tab control exists, when a header with a
    // null hwndFrom would otherwise match it.
    if (!pHeader || pHeader->hwndFrom != m_hWndTab || !m_hWndTab)
        return CWnd::OnNotify(wParam, lParam, pResult);
    // Sent while the old tab is still selected, so the active page is the one being left. A
    // non-zero result stops the change.
    if (pHeader->code == TCN_SELCHANGING) {
        CPropertyPage* pCurrent = GetActivePage();
        *pResult = pCurrent && pCurrent->m_hWnd && !pCurrent->OnKillActive();
        return TRUE;
    }
    if (pHeader->code == TCN_SELCHANGE) {
        // The page being left has already agreed at TCN_SELCHANGING, so Activate is called
        // directly. If the new page cannot be created, the tab goes back to m_nCurPage, which
        // Activate left alone.
        if (!Activate(TabCtrl_GetCurSel(m_hWndTab)))
            TabCtrl_SetCurSel(m_hWndTab, m_nCurPage);
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CPropertySheet::OnOK()
{
    CPropertyPage* pPage = GetActivePage();
    // The page's controls are read by OnKillActive before OnOK acts on the values. A refusal
    // returns early and the sheet stays open.
    if (pPage && pPage->m_hWnd) {
        if (!pPage->OnKillActive())
            return;
        pPage->OnOK();
    }
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // Pages never visited have no window and nothing to undo, so they are passed over.
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->m_hWnd)
            pPage->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    CPropertyPage* pCurrent = GetActivePage();
    // The current page's values must be taken and accepted before any page applies; a refusal
    // leaves every page and its modified flag untouched.
    if (pCurrent && pCurrent->m_hWnd && !pCurrent->OnKillActive())
        return;
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->m_hWnd) {
            pPage->OnOK();
            // Cleared after OnOK, so a SetModified made inside OnOK does not leave the page
            // marked.
            pPage->m_bChanged = FALSE;
        }
    }
    UpdateApplyNow();
}

// Only records the result and raises the flag. The loop in DoModal sees the flag and the windows
// are destroyed there, so a handler can call this while its page still exists.
void CPropertySheet::EndDialog(int nEndID)
{
    m_nResult = nEndID;
    m_bEnded = TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Messages for windows outside the sheet are left to their normal dispatch.
    if (!m_hWnd || !pMsg->hwnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR) && GetPageCount() > 1) {
        // Going back adds count - 1 so that the remainder never turns negative: with four pages,
        // back from 0 is (0 + 3) % 4 = 3, and forward from 3 is 4 % 4 = 0. The key is consumed
        // even when the current page refuses to be left.
        const bool bBack = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
        SetActivePage((m_nCurPage + (bBack ? GetPageCount() - 1 : 1)) % GetPageCount());
        return TRUE;
    }
    // Only keyboard messages reach the dialog manager; the rest are dispatched as usual.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

// Builds the sheet from a template made in memory, runs it until m_bEnded is set, then destroys
// the windows but keeps the page list. A second call while the window exists returns -1.
int CPropertySheet::DoModal()
{
    if (m_hWnd)
        return -1;
    HWND hWndTop = nullptr;
    const HWND hWndOwner = GetSafeOwner_(SafeHandle(m_pParentWnd), &hWndTop);
    std::optional<vl::kernel::DialogTemplate> first =
        m_pages.empty() ? std::nullopt : LoadTemplate(m_pages.front()->m_lpszTemplateName);
    vl::kernel::DialogTemplate t;
    // The sheet borrows the first page's font. Without one, DS_SETFONT is left out below, since
    // that bit promises font data in the template.
    if (first && (first->style & DS_SETFONT))
        t.font = first->font;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | (t.font.pointSize ? DS_SETFONT : 0);
    t.caption = static_cast<LPCSTR>(m_strCaption);
    // Reset before creation because WM_INITDIALOG arrives inside the create call, and an EndDialog
    // from there must survive until the loop tests the flag. IDCANCEL stands if nothing sets
    // another result.
    m_bEnded = FALSE;
    m_nResult = IDCANCEL;
    {
        AfxWindowCreateHook hook(this);
        if (!::CreateDialogIndirectParamA(AfxGetResourceHandle(), &t, hWndOwner, AfxDlgProc, 0))
            return -1;
    }
    // A top window that is not the owner is disabled here only if it was enabled, so that the end
    // of the run restores just what this call changed.
    const bool bEnableTop = hWndTop && hWndTop != hWndOwner && ::IsWindowEnabled(hWndTop);
    if (bEnableTop)
        ::EnableWindow(hWndTop, FALSE);
    const HWND hWndSheet = m_hWnd;
    vl::comctl::RunSheetModally(
        hWndSheet, hWndOwner, [this] { return m_bEnded != FALSE; },
        [this](MSG& msg) {
            // Framework targets between the focus and the sheet see keys first, as in the main loop.
            for (HWND h = msg.hwnd; h && h != m_hWnd; h = ::GetParent(h)) {
                // The walk goes from the message's window up through its parents and stops below
                // the sheet; the first window that takes the message ends it.
                if (CWnd* pWnd = CWnd::FromHandlePermanent(h); pWnd && pWnd->PreTranslateMessage(&msg))
                    return true;
            }
            return PreTranslateMessage(&msg) != FALSE;
        });
    // Enabled again before the sheet's window is destroyed, so that activation has an enabled
    // window to return to.
    if (bEnableTop)
        ::EnableWindow(hWndTop, TRUE);
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->m_hWnd)
            pPage->DestroyWindow();
    }
    if (m_hWnd)
        DestroyWindow();
    // AddPage and RemovePage test this handle, so it must not outlive the control.
    m_hWndTab = nullptr;
    return m_nResult;
}
