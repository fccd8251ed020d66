// What a frame shows of its commands: prompts in the message bar, menu items updated before
// they show, and the idle-time work of the frame itself.
#include "FrameWnd.h"

#include <algorithm>

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDlgItem(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    strFull.LoadString(nID);
    const int nNewLine = strFull.Find('\n');
    rMessage = nNewLine < 0 ? strFull : strFull.Left(nNewLine);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

// wParam a string id (its prompt) or lParam a text; the answer is the id shown before.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    UINT nID = static_cast<UINT>(wParam);
    if (nID == AFX_IDS_IDLEMESSAGE && GetTopLevelFrame()->m_bHelpMode)
        nID = AFX_IDS_HELPMODEMESSAGE;
    if (CWnd* pMessageBar = GetMessageBar()) {
        CString strMessage;
        if (lParam)
            strMessage = reinterpret_cast<LPCSTR>(lParam);
        else if (nID)
            GetMessageString(nID, strMessage);
        pMessageBar->SetWindowText(strMessage);
        // A bar of another frame (a child frame shows in the main window's) keeps that frame's
        // record of the prompt true as well.
        if (CFrameWnd* pBarFrame = AfxGetParentFrame(pMessageBar); pBarFrame && pBarFrame != this) {
            pBarFrame->m_nIDLastMessage = nID;
            pBarFrame->m_nIDTracking = nID;
        }
    }
    m_nIDLastMessage = nID;
    m_nIDTracking = nID;
    return nIDLast;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU)
{
    UINT nTracking;
    if (nFlags == 0xFFFF)
        nTracking = AFX_IDS_IDLEMESSAGE;  // the menu closed
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) || nItemID >= 0xF000)
        nTracking = 0;  // nothing, a pop-up, or a system command: no prompt
    else
        nTracking = nItemID;
    m_nIDTracking = nTracking;
    if (nTracking != m_nIDLastMessage)
        SetMessageText(nTracking);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    const HMENU hMenu = pPopupMenu->m_hMenu;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(std::max(0, ::GetMenuItemCount(hMenu)));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ::GetMenuItemID(hMenu, static_cast<int>(state.m_nIndex));
        state.m_pSubMenu = nullptr;
        if (state.m_nID == 0)
            continue;  // a separator
        BOOL bDisableIfNoHandler = m_bAutoMenuEnable && state.m_nID < 0xF000;
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A pop-up item is enabled as the first item of its pop-up is.
            HMENU hSub = ::GetSubMenu(hMenu, static_cast<int>(state.m_nIndex));
            state.m_nID = hSub ? ::GetMenuItemID(hSub, 0) : 0;
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.m_pSubMenu = CMenu::FromHandle(hSub);
            bDisableIfNoHandler = FALSE;
        }
        state.DoUpdate(this, bDisableIfNoHandler);
        // An update handler may have added or removed items.
        state.m_nIndexMax = static_cast<UINT>(std::max(0, ::GetMenuItemCount(hMenu)));
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_bLayoutPending)
        RecalcLayout();
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVirtKey;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVirtKey = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVirtKey = VK_NUMLOCK; break;
    default: nVirtKey = VK_SCROLL; break;
    }
    pCmdUI->Enable(::GetKeyState(nVirtKey) & 1);
}
