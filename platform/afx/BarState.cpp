// A frame's bars' sides and visibility kept in the application profile.
#include "FrameWnd.h"

#include "ControlBar.h"
#include "DockSides.h"
#include "ModuleState.h"
#include "WinApp.h"

#include <algorithm>
#include <string>

namespace {

// More than a frame could hold: a damaged count reads no further.
constexpr UINT kMaxBars = AFX_IDW_CONTROLBAR_LAST - AFX_IDW_CONTROLBAR_FIRST + 1;

std::string SummarySection(LPCSTR lpszProfileName)
{
    return std::string(lpszProfileName) + "-Summary";
}

std::string BarSection(LPCSTR lpszProfileName, UINT nBar)
{
    return std::string(lpszProfileName) + "-Bar" + std::to_string(nBar);
}

} // namespace

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return;
    UINT nBars = 0;
    for (CControlBar* pBar : m_listControlBars) {
        const int nID = pBar->m_hWnd ? pBar->GetDlgCtrlID() : 0;
        if (!nID)
            continue;
        const std::string section = BarSection(lpszProfileName, nBars++);
        pApp->WriteProfileInt(section.c_str(), "BarID", nID);
        pApp->WriteProfileInt(section.c_str(), "Visible", pBar->IsVisible() ? 1 : 0);
        pApp->WriteProfileInt(section.c_str(), "Docking", static_cast<int>(AfxSideDockBar(AfxBarSide(pBar->m_dwStyle))));
    }
    pApp->WriteProfileInt(SummarySection(lpszProfileName).c_str(), "Bars", static_cast<int>(nBars));
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszProfileName)
        return;
    const UINT nBars = std::min(pApp->GetProfileInt(SummarySection(lpszProfileName).c_str(), "Bars", 0), kMaxBars);
    for (UINT n = 0; n < nBars; ++n) {
        const std::string section = BarSection(lpszProfileName, n);
        CControlBar* pBar = GetControlBar(pApp->GetProfileInt(section.c_str(), "BarID", 0));
        if (!pBar)
            continue;
        // A side the bar or the frame does not dock at (or no side at all) leaves it where it is.
        const DWORD dwSide = AfxDockBarSide(pApp->GetProfileInt(section.c_str(), "Docking", 0));
        if (dwSide && (pBar->m_dwDockStyle & m_dwDockStyle & dwSide))
            pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | dwSide;
        pBar->ShowBar(pApp->GetProfileInt(section.c_str(), "Visible", 1) != 0);
    }
    RecalcLayout();
}
