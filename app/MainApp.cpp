/*
 * Runs the program from start to exit. InitInstance yields to a running instance, sets up
 * resources, configuration, OLE and the profile, decides on administrator mode, then creates the
 * main frame and restores its placement. Later steps lean on earlier ones: strings and pictures
 * need the resource handle, and RestorePlacement reads the profile that SetRegistryKey selected.
 * ExitInstance releases the containers before the configuration files.
 */
#include "MainApp.h"

#include "ItemKindRegistry.h"
#include "MainFrame.h"
#include "SharedData.h"
#include "SplashWnd.h"

#include "vlcfgmgr.h"
#include "vlcomm32.h"
#include "vlmain.h"

#include "afx/afxole.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

BEGIN_MESSAGE_MAP(CMainApp, CWinApp)
    ON_COMMAND(ID_MENU_ABOUT, OnAppAbout)
    ON_COMMAND(ID_MENU_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {

// The directory of a module, without the closing backslash; empty when it has no file name.
std::string ModuleDirectory(HINSTANCE hModule)
{
    char szPath[262] = {};
    const DWORD n = ::GetModuleFileNameA(hModule, szPath, 261);
    if (n == 0 || n >= 261)
        return {};
    std::string path(szPath, n);
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The window of a running instance comes to the front.
BOOL ActivateRunningInstance()
{
    HWND hWnd = ::FindWindowA(kMainWindowClass, nullptr);
    if (!hWnd)
        return FALSE;
    if (::IsIconic(hWnd))
        ::ShowWindow(hWnd, SW_RESTORE);
    ::SetForegroundWindow(hWnd);
    return TRUE;
}

} // namespace

BOOL AsksForAdministrator(LPCSTR lpszCmdLine)
{
    if (!lpszCmdLine)
        return FALSE;
    std::string line(lpszCmdLine);
    for (char& c : line)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line.find("/A") != std::string::npos;
}

BOOL CMainApp::DecideAdministratorMode()
{
    BOOL bAdministrator = FALSE;
    // Two ways lead to administrator mode, and both end in CheckPassword. If the command line did
    // not ask, or the check failed, a nonzero option (0, 22) leads to a check of its own, but only
    // for a record that uses record directories.
    if (AsksForAdministrator(m_lpCmdLine)) {
        CSharedData record;
        bAdministrator = record.CheckPassword(nullptr);
    }
    if (!bAdministrator) {
        int nAlways = 0;
        ::VLRegGetOptionValue(0, 22, &nAlways, 0);
        if (nAlways) {
            CSharedData record;
            if (record.UsesRecordDirectories())
                bAdministrator = record.CheckPassword(nullptr);
        }
    }
    return bAdministrator;
}

int PlacementShowCommand(int nSaved, int nStarterShow, BOOL bRectValid)
{
    // A starter that asks for a minimised window wins over the saved state.
    if (nStarterShow == SW_SHOWMINIMIZED || nStarterShow == SW_SHOWMINNOACTIVE)
        return nStarterShow;
    // Values outside 1 to 7 are refused, so a saved 0, SW_HIDE, cannot start the program
    // invisibly. A saved 3, maximised, is used only together with a valid rectangle.
    if (nSaved < 1 || nSaved > 7 || nSaved == 4 || !bRectValid)
        return nStarterShow;
    return nSaved;
}

BOOL IsSavedRectUsable(int x, int y, int cx, int cy, int cxScreen, int cyScreen)
{
    if (x < 0 || y < 0 || cx < 1 || cy < 1)
        return FALSE;
    // Only the top left corner must lie on the screen. At 1024 by 768 an x of 1000 passes even if
    // the window runs past the edge, while 1024 fails.
    return x < cxScreen && y < cyScreen;
}

BOOL CMainApp::InitInstance()
{
    if (ActivateRunningInstance())
        return FALSE;

    m_hResourceInstance = ::GetResourceInstance();
    if (!m_hResourceInstance)
        return FALSE;
    AfxSetResourceHandle(m_hResourceInstance);

    // No picture, no splash: start-up goes on.
    m_pSplashWnd = new CSplashWnd;
    if (m_pSplashWnd->Create()) {
        m_pSplashWnd->ShowWindow(SW_SHOW);
        m_pSplashWnd->UpdateWindow();
    } else {
        delete m_pSplashWnd;
    }
    m_pSplashWnd = nullptr;

    const std::string directory = ModuleDirectory(m_hResourceInstance);
    // This has to precede DecideAdministratorMode, which reads an option; any result but 0 ends
    // the start.
    if (::VLConfigFilesInit(directory.c_str(), directory.c_str()) != 0)
        return FALSE;
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK, IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    SetRegistryKey(IDS_COMPANY_KEY);
    Enable3dControls();
    LoadStdProfileSettings(0);

    CString strHelpName;
    strHelpName.LoadString(267);
    const std::string helpPath = directory + "\\" + static_cast<LPCSTR>(strHelpName);
    // The framework releases m_pszHelpFilePath with free, so the new text must come from the same
    // heap; strdup does that. The old text is freed only once the copy exists.
    char* pszHelp = ::strdup(helpPath.c_str());
    if (!pszHelp)
        return FALSE;
    std::free(const_cast<char*>(m_pszHelpFilePath));
    m_pszHelpFilePath = pszHelp;

    CMainFrame* pFrame = new CMainFrame(DecideAdministratorMode());
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE;
    m_pMainWnd = pFrame;
    RestorePlacement(pFrame);
    return TRUE;
}

void CMainApp::RestorePlacement(CWnd* pFrame)
{
    // Reading the current placement first keeps the frame's own normal rectangle when the saved
    // one is unusable.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(pFrame->m_hWnd, &placement);
    const int nSaved = static_cast<int>(GetProfileInt(kContextSection, "State", m_nCmdShow));
    // INT_MIN marks a missing position: it is negative, so IsSavedRectUsable refuses it.
    const int x = static_cast<int>(GetProfileInt(kContextSection, "XPos", INT_MIN));
    const int y = static_cast<int>(GetProfileInt(kContextSection, "YPos", INT_MIN));
    const int cx = static_cast<int>(GetProfileInt(kContextSection, "Width", 0));
    const int cy = static_cast<int>(GetProfileInt(kContextSection, "Height", 0));
    const BOOL bRect =
        IsSavedRectUsable(x, y, cx, cy, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (bRect)
        placement.rcNormalPosition = RECT{x, y, x + cx, y + cy};
    placement.showCmd = static_cast<UINT>(PlacementShowCommand(nSaved, m_nCmdShow, bRect));
    ::SetWindowPlacement(pFrame->m_hWnd, &placement);
}

int CMainApp::ExitInstance()
{
    // The containers hold object managers of the item engine and OLE data: they go first.
    GetItemKindRegistry()->DestroyContainers();
    ::VLConfigFilesTerminate(0, 0);
    return CWinApp::ExitInstance();
}

void CMainApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}

// The framework needs this one global object, constructed before its WinMain looks for the
// application.
CMainApp theApp;
