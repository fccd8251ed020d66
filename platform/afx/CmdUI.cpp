#include "CmdTarget.h"
#include "Wnd.h"

namespace {

// A menu item's check mark: a tick, or with bRadio the round mark of a choice among several.
void MarkMenuItem(HMENU hMenu, UINT nIndex, bool bChecked, bool bRadio)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!::GetMenuItemInfoA(hMenu, nIndex, TRUE, &info))
        return;
    info.fType = bRadio ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~static_cast<UINT>(MFT_RADIOCHECK));
    info.fState = bChecked ? (info.fState | MFS_CHECKED) : (info.fState & ~static_cast<UINT>(MFS_CHECKED));
    ::SetMenuItemInfoA(hMenu, nIndex, TRUE, &info);
}

} // namespace

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
        return;
    }
    if (!m_pOther)
        return;
    // Disabling the focus window would leave the keyboard nowhere: pass the focus on first.
    if (!bOn && CWnd::GetFocus() == m_pOther) {
        if (CWnd* pParent = m_pOther->GetParent())
            pParent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            MarkMenuItem(m_pMenu->m_hMenu, m_nIndex, nCheck != 0, false);
        return;
    }
    if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            MarkMenuItem(m_pMenu->m_hMenu, m_nIndex, bOn != FALSE, true);
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText)
{
    if (m_pMenu) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<LPSTR>(lpszText ? lpszText : "");
        ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
        return;
    }
    if (m_pOther)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // Without an update handler the command is enabled exactly while something handles it,
    // so a button disabled before comes back once its handler is there (a selected item's).
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}
