// The application: one instance per desktop, the resource library as the resource handle,
// the splash while the configuration opens, the main window at its last placement.
#pragma once

#include "afx/afxwin.h"

class CSplashWnd;

class CMainApp : public CWinApp {
public:
    CMainApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    // "/A" anywhere in the command line, or option (0, 22) with the record's directories in
    // use, asks for the start-up password; proving it gives administrator mode.
    BOOL DecideAdministratorMode();
    // The window's show command and normal rectangle from section "Context".
    void RestorePlacement(CWnd* pFrame);

    CSplashWnd* m_pSplashWnd = nullptr;  // used during start-up only; the window deletes itself
    HINSTANCE m_hResourceInstance = nullptr;
};

// "/A" at any position, in any case.
BOOL AsksForAdministrator(LPCSTR lpszCmdLine);
// The show command a saved placement asks for: nStarterShow when the start is minimised,
// the saved one is not a show command, or the saved rectangle is not on the screen.
int PlacementShowCommand(int nSaved, int nStarterShow, BOOL bRectValid);
// A saved rectangle is used when it has a size and lies at least partly on the screen.
BOOL IsSavedRectUsable(int x, int y, int cx, int cy, int cxScreen, int cyScreen);
