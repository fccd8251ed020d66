/*
 * Ties the application object to its module and thread and keeps the names it goes by.
 * Construction registers it in the module state; AfxWinInit then fills in the names from the
 * module's path, stores the start parameters and makes the object the thread's current one. The
 * destructor takes back the registration and frees the names and printer blocks.
 */
#include "WinApp.h"

#include "ThreadState.h"
#include "kernel/AsciiCase.h"

#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

void CWinApp::Replace(LPCSTR& pszField, LPCSTR pszValue)
{
    LPCSTR pszOld = pszField;
    // The copy is made before the old text is freed, so pszValue may point into the field's own
    // text.
    pszField = pszValue ? strdup(pszValue) : nullptr;
    std::free(const_cast<char*>(pszOld));
}

void CWinApp::Construct(AFX_MODULE_STATE* pModuleState, LPCSTR lpszAppName)
{
    m_pModuleState = pModuleState;
    Replace(m_pszAppName, lpszAppName);
    pModuleState->m_pCurrentWinApp = this;
    m_nThreadID = GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    // Another application object may have registered since, and its entry must stay. The module's
    // name pointer shares m_pszAppName's text, so it is cleared before that text is freed below.
    if (m_pModuleState->m_pCurrentWinApp == this) {
        m_pModuleState->m_pCurrentWinApp = nullptr;
        m_pModuleState->m_lpszCurrentAppName = nullptr;
    }
    for (LPCSTR* pField : {&m_pszAppName, &m_pszExeName, &m_pszHelpFilePath, &m_pszProfileName, &m_pszRegistryKey})
        Replace(*pField, nullptr);
    for (HGLOBAL hBlock : {m_hDevMode, m_hDevNames}) {
        if (hBlock)
            ::GlobalFree(hBlock);
    }
}

void CWinApp::SetModuleNames(HINSTANCE hInstance)
{
    m_hInstance = hInstance;
    m_pModuleState->m_hCurrentInstanceHandle = hInstance;
    char szPath[260] = {};
    ::GetModuleFileNameA(hInstance, szPath, sizeof szPath);
    std::string strPath(szPath);
    const size_t nSlash = strPath.find_last_of("\\/");
    std::string strBase = strPath.substr(nSlash == std::string::npos ? 0 : nSlash + 1);
    const size_t nDot = strBase.find_last_of('.');
    const std::string strStem = strBase.substr(0, nDot);
    Replace(m_pszExeName, strStem.c_str());
    // Names that are already set are kept. For C:\APPS\EDIT.EXE the empty ones become EDIT,
    // C:\APPS\EDIT.HLP and EDIT.INI.
    if (!m_pszAppName)
        Replace(m_pszAppName, strStem.c_str());
    m_pModuleState->m_lpszCurrentAppName = m_pszAppName;
    if (!m_pszHelpFilePath) {
        const size_t nPathDot = strPath.find_last_of('.');
        // A dot before the last slash belongs to a directory name, so it does not count as the
        // start of an extension.
        std::string strHelp = (nPathDot != std::string::npos && (nSlash == std::string::npos || nPathDot > nSlash))
                                  ? strPath.substr(0, nPathDot) : strPath;
        Replace(m_pszHelpFilePath, (strHelp + ".HLP").c_str());
    }
    if (!m_pszProfileName)
        Replace(m_pszProfileName, (std::string(m_pszExeName) + ".INI").c_str());
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    ::WinHelpA(CWnd::SafeHandle(m_pMainWnd), m_pszHelpFilePath, nCmd, dwData);
}

BOOL CWinApp::HasCommandLineSwitch(LPCSTR lpszSwitch) const
{
    if (!m_lpCmdLine)
        return FALSE;
    const std::string_view line(m_lpCmdLine);
    size_t nPos = 0;
    while (nPos < line.size()) {
        const size_t nStart = line.find_first_not_of(" \t", nPos);
        if (nStart == std::string_view::npos)
            break;
        // The last token has no blank after it, so npos is cut to the line's length. In "a.doc
        // -embedding" the tokens span 0 to 5 and 6 to 16, and the second matches "Embedding".
        const size_t nEnd = std::min(line.find_first_of(" \t", nStart), line.size());
        const std::string_view token = line.substr(nStart, nEnd - nStart);
        if (token.size() > 1 && (token[0] == '/' || token[0] == '-') &&
            vl::kernel::EqualsIgnoringAsciiCase(token.substr(1), lpszSwitch))
            return TRUE;
        nPos = nEnd;
    }
    return FALSE;
}

BOOL CWinApp::RunEmbedded() { return HasCommandLineSwitch("Embedding"); }
BOOL CWinApp::RunAutomated() { return HasCommandLineSwitch("Automation"); }

void CWinApp::LoadStdProfileSettings(UINT)
{
    // The suite keeps no recent-file list; nothing to load.
}

BOOL AfxWinInit(CWinApp* pApp, HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    if (!pApp)
        return FALSE;
    pApp->SetModuleNames(hInstance);
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // Replaces the id taken at construction, since AfxGetThread compares it with the calling
    // thread's.
    pApp->m_nThreadID = GetCurrentThreadId();
    AfxGetThreadState()->m_pCurrentWinThread = pApp;
    return TRUE;
}
