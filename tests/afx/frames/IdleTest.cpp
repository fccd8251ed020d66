// Idle processing run again from inside a message handler: a frame in a modal dialog keeps
// its toolbar up to date from the dialog's timer, as a frame on a modal sheet does.
#include "FrameFixture.h"

#include "user/Clock.h"

namespace {

using test::FrameTest;

constexpr UINT_PTR kIdleTimer = 75165;

struct ModalRun {
    CWinThread* pThread;
    CTestFrame* pFrame = nullptr;
    LONG lIdleCount = 0;
    int nDeleteState = -1;
};

INT_PTR CALLBACK IdleDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    ModalRun* pRun = reinterpret_cast<ModalRun*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        pRun = reinterpret_cast<ModalRun*>(lParam);
        pRun->pFrame = static_cast<CTestFrame*>(RUNTIME_CLASS(CTestFrame)->CreateObject());
        pRun->pFrame->Create(nullptr, "Embedded", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), CWnd::FromHandle(hDlg));
        pRun->pFrame->m_bLocked = TRUE;
        ::SetTimer(hDlg, kIdleTimer, 50, nullptr);
        vl::user::AdvanceVirtualClock(100);
        return TRUE;
    case WM_TIMER:
        if (wParam != kIdleTimer)
            return FALSE;
        // Until idle work is done, then the dialog ends with what the toolbar shows.
        if (pRun->pThread->OnIdle(pRun->lIdleCount++)) {
            vl::user::AdvanceVirtualClock(100);
            return TRUE;
        }
        pRun->nDeleteState = static_cast<int>(
            pRun->pFrame->m_wndToolBar.SendMessage(TB_GETSTATE, ID_ITEM_DELETE));
        ::KillTimer(hDlg, kIdleTimer);
        ::EndDialog(hDlg, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

TEST_F(FrameTest, IdleWorkFromATimerInsideAModalLoopUpdatesAnEmbeddedFrame)
{
    vl::kernel::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    t.cx = 160;
    t.cy = 80;
    t.caption = "Sheet";
    ModalRun run{&m_app};
    EXPECT_EQ(::DialogBoxIndirectParamA(nullptr, &t, nullptr, IdleDialogProc, reinterpret_cast<LPARAM>(&run)), IDOK);
    EXPECT_EQ(run.lIdleCount, 2);
    EXPECT_EQ(run.nDeleteState, 0);  // disabled by the frame's handler while locked
}

} // namespace
