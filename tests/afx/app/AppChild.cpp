// A program on the framework's WinMain: its exit code tells which of InitInstance, Run and
// ExitInstance ran.
#include "afx/afxwin.h"

#include <cstring>

namespace {

class CChildApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (std::strstr(m_lpCmdLine, "fail"))
            return FALSE;
        if (!m_wnd.CreateEx(0, NULL, m_pszAppName, WS_POPUP, 0, 0, 10, 10, NULL, NULL))
            return FALSE;
        m_pMainWnd = &m_wnd;
        m_wnd.PostMessage(WM_CLOSE);
        PostQuitMessage(40);
        return TRUE;
    }
    int ExitInstance() override { return CWinApp::ExitInstance() + 2; }
    CWnd m_wnd;
};

CChildApp theApp;

} // namespace
