/*
 * Lets one page class run in the framework's own sheet or, after EnterShellMode, in a sheet driven
 * by notifications. In shell mode OnNotify turns each handled PSN_ code into the matching
 * framework virtual, ApplyInShell stores the fields and requests the write, and PostNcDestroy
 * deletes the object.
 */
#include "BasePropertyPage.h"

#include "comctl/propsheet.h"
#include "vlcomm32.h"

std::atomic<UINT> CBasePropertyPage::s_wmWriteChanges{0};

BEGIN_MESSAGE_MAP(CBasePropertyPage, CPropertyPage)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_HELP_ON_CONTROL, OnHelpOnControl)
END_MESSAGE_MAP()

CBasePropertyPage::CBasePropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_nHelpId(nIDTemplate)
{
}

void CBasePropertyPage::SetModified(BOOL bChanged)
{
    if (!m_bShellMode) {
        CPropertyPage::SetModified(bChanged);
        return;
    }
    if (m_hWnd)
        ::SendMessageA(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd),
                       0);
}

void CBasePropertyPage::EnterShellMode()
{
    m_bShellMode = TRUE;
    // Registering the same text yields the same id, so two pages getting here together store equal
    // values.
    if (!s_wmWriteChanges.load())
        s_wmWriteChanges.store(::RegisterWindowMessageA("WM_WRITECHANGES"));
}

UINT CBasePropertyPage::GetHelpId()
{
    return m_nHelpId;
}

UINT CBasePropertyPage::GetHelpBase(UINT, int* pOut)
{
    if (pOut)
        *pOut = 0;
    return 12000;
}

BOOL CBasePropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The shell's sheet does the dialog navigation itself.
    return m_bShellMode ? FALSE : CPropertyPage::PreTranslateMessage(pMsg);
}

void CBasePropertyPage::PostNcDestroy()
{
    CPropertyPage::PostNcDestroy();
    // Because of this delete, a page in shell mode must have been allocated with new, and nobody
    // may use it after its window is gone.
    if (m_bShellMode)
        delete this;
}

void CBasePropertyPage::OnContextMenu(CWnd* pWnd, CPoint)
{
    if (m_nHelpId)
        HelpContextMenu(pWnd ? pWnd->GetSafeHwnd() : nullptr, m_nHelpId);
}

void CBasePropertyPage::OnHelpOnControl()
{
    if (m_hSelectedControl && ::IsWindow(m_hSelectedControl))
        AfxMessageBox("To be done: Display help on the selected control!", MB_OK);
}

BOOL CBasePropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (!m_bShellMode || !pHeader)
        return CPropertyPage::OnNotify(wParam, lParam, pResult);
    switch (pHeader->code) {
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    // The sheet reads this result the other way round from OnKillActive: FALSE lets the page go,
    // TRUE holds it.
    case PSN_KILLACTIVE: *pResult = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY: *pResult = ApplyInShell(); return TRUE;
    case PSN_QUERYCANCEL: OnCancel(); *pResult = FALSE; return TRUE;
    default: return CPropertyPage::OnNotify(wParam, lParam, pResult);
    }
}

LRESULT CBasePropertyPage::ApplyInShell()
{
    // OnKillActive comes first so that refused input never reaches OnOK.
    if (!OnKillActive())
        return PSNRET_INVALID_NOCHANGEPAGE;
    OnOK();
    const HWND hSheet = ::GetParent(m_hWnd);
    const UINT message = s_wmWriteChanges.load();
    // Zero means the item was not written, and it is also the default answer to a message the
    // window does not know. The sheet then stays open on this page, though OnOK has already run.
    if (hSheet && message && ::SendMessageA(hSheet, message, 0, 0))
        return PSNRET_NOERROR;
    return PSNRET_INVALID_NOCHANGEPAGE;
}
