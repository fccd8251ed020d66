// The test program: the test frame as the main window of an application whose profile is
// under a registry key; the toolbar's side and visibility outlive a run.
#include "TestFrame.h"

namespace {

class CAppFrame : public CTestFrame {
protected:
    void OnClose()
    {
        SaveBarState("Frame");
        CTestFrame::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAppFrame, CTestFrame)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class CFrameApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        SetRegistryKey("Velmora Tests");
        CAppFrame* pFrame = new CAppFrame;
        if (!pFrame->LoadFrame(IDR_MAIN))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->LoadBarState("Frame");
        pFrame->ShowWindow(m_nCmdShow);
        return TRUE;
    }
};

CFrameApp theApp;

} // namespace
