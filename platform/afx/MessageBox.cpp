/*
 * Shows message boxes through one handler that can be swapped atomically while other threads read
 * it. Text, or a string resource turned into text, goes to the current application's DoMessageBox,
 * or straight to the handler without a caption when there is no application.
 */
#include "MessageBox.h"

#include "Exceptions.h"
#include "ModalOwner.h"
#include "WinApp.h"

#include <atomic>

namespace {

// Set by tests and start-up code; read by any thread.
std::atomic<AFX_MESSAGEBOX_HANDLER> g_pfnMessageBox{&MessageBoxA};

} // namespace

AFX_MESSAGEBOX_HANDLER AfxSetMessageBoxHandler(AFX_MESSAGEBOX_HANDLER pfnHandler)
{
    return g_pfnMessageBox.exchange(pfnHandler ? pfnHandler : &MessageBoxA);
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    // Must outlive the handler call, since its destructor ends the disabling of the owner's
    // top-level window.
    AfxModalOwner owner(nullptr);
    return g_pfnMessageBox.load()(owner.Owner(), lpszPrompt, m_pszAppName, nType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    AfxModalOwner owner(nullptr);
    return g_pfnMessageBox.load()(owner.Owner(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // With the default -1 the prompt's ID doubles as help ID: prompt 100 passes 100, while an
    // explicit 0 stays 0.
    return AfxMessageBox(strPrompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT*)
{
    if (lpszError && nMaxError)
        *lpszError = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char szMessage[512];
    if (GetErrorMessage(szMessage, sizeof szMessage, nullptr))
        return AfxMessageBox(szMessage, nType);
    if (nMessageID)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox("No error message is available.", nType);
}
