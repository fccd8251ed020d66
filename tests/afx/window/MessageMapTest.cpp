// Message-map dispatch: each kind of entry reaches its handler with the message's arguments.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends one window a message for every row of a table and checks which handler ran, what arguments
// it got and what came back. The handlers append a short text to m_log, so one string comparison
// covers both the choice of handler and the decoding of wParam and lParam. SendMessageA returns
// after the handler is done, so the log can be read at once. The registered message number is
// known only at run time and is fetched during static initialization, before a test uses it.
UINT g_nRegistered = RegisterWindowMessageA("AfxWindowTest.Registered");

class CRecordingWnd : public CWnd {
public:
    std::string m_log;
    // OnNotifyClick copies this into *pResult. It stays 0 while the table runs and is then set to
    // 5, to show that the value becomes the result of SendMessageA.
    LRESULT m_lNotifyResult = 0;

protected:
    // Returning 0 lets creation go on, while -1 would make it fail. The name is added to a
    // std::string, so the window must be created with a non-null name.
    int OnCreate(LPCREATESTRUCT lpcs) { m_log += std::string("create ") + lpcs->lpszName + ";"; return 0; }
    void OnSize(UINT nType, int cx, int cy) { m_log += "size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy) + ";"; }
    void OnTimer(UINT nIDEvent) { m_log += "timer " + std::to_string(nIDEvent) + ";"; }
    void OnLButtonDown(UINT nFlags, CPoint point) { m_log += "ldown " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," + std::to_string(point.y) + ";"; }
    // Logs "self" when the handle in wParam was mapped back to this very object and not to another
    // CWnd.
    void OnContextMenu(CWnd* pWnd, CPoint pos) { m_log += std::string("context ") + (pWnd == this ? "self " : "other ") + std::to_string(pos.x) + "," + std::to_string(pos.y) + ";"; }
    void OnEnable(BOOL bEnable) { m_log += "enable " + std::to_string(bEnable) + ";"; }
    void OnClose() { m_log += "close;"; }
    void OnActivate(UINT nState, CWnd*, BOOL bMinimized) { m_log += "activate " + std::to_string(nState) + " " + std::to_string(bMinimized) + ";"; }
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU) { m_log += "menuselect " + std::to_string(nItemID) + " " + std::to_string(nFlags) + ";"; }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw) { m_log += "draw " + std::to_string(nIDCtl) + " " + std::to_string(lpDraw->itemID) + ";"; }
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) { m_log += "user " + std::to_string(wParam) + " " + std::to_string(lParam) + ";"; return 42; }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { m_log += "registered " + std::to_string(wParam) + ";"; return 7; }
    void OnOk() { m_log += "command ok;"; }
    void OnRange(UINT nID) { m_log += "range " + std::to_string(nID) + ";"; }
    void OnEditChange() { m_log += "en_change;"; }
    void OnListDblClk() { m_log += "lbn_dblclk;"; }
    void OnNotifyClick(NMHDR* pNMHDR, LRESULT* pResult) { m_log += "notify " + std::to_string(pNMHDR->idFrom) + ";"; *pResult = m_lNotifyResult; }
    // Leaves the result untouched, so the 0 the test expects is what the caller of the handler had
    // put there.
    void OnNotifyRange(UINT nID, NMHDR*, LRESULT*) { m_log += "notify range " + std::to_string(nID) + ";"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_ENABLE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_WM_MENUSELECT()
    ON_WM_DRAWITEM()
    ON_MESSAGE(WM_USER + 5, OnUserMessage)
    ON_REGISTERED_MESSAGE(g_nRegistered, OnRegistered)
    ON_COMMAND(IDOK, OnOk)
    ON_COMMAND_RANGE(100, 110, OnRange)
    ON_EN_CHANGE(200, OnEditChange)
    ON_LBN_DBLCLK(201, OnListDblClk)
    ON_NOTIFY(-2, 300, OnNotifyClick)
    ON_NOTIFY_RANGE(-2, 310, 320, OnNotifyRange)
END_MESSAGE_MAP()

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* logged;
    LRESULT result;
};

TEST(MessageMap, EachEntryKindReachesItsHandlerWithTheMessageArguments)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "Recorder", WS_POPUP, 0, 0, 100, 50, NULL, NULL));
    // Searches for the text instead of comparing the whole log, because creating a window sends
    // several messages and other handlers may log too.
    EXPECT_NE(wnd.m_log.find("create Recorder;"), std::string::npos) << wnd.m_log;
    EXPECT_NE(wnd.m_log.find("size 0 100x50;"), std::string::npos) << wnd.m_log;
    HWND hCtrl = CreateWindowExA(0, "AfxWnd", "", WS_CHILD, 0, 0, 1, 1, wnd.m_hWnd, (HMENU)200, NULL, NULL);
    DRAWITEMSTRUCT draw{};
    draw.itemID = 9;
    NMHDR click{hCtrl, 300, (UINT)-2};
    NMHDR clickRange{hCtrl, 315, (UINT)-2};
    // The y word (WORD)-4 is 0xFFFC and must come out as -4, so coordinates are sign-extended. For
    // WM_COMMAND the low word is the identifier: 105 lies between 100 and 110 and reaches OnRange.
    // A handled command gives 1; EN_UPDATE from control 200 matches no entry and gives 0.
    const Case cases[] = {
        {WM_TIMER, 3, 0, "timer 3;", 0},
        {WM_LBUTTONDOWN, 1, MAKELPARAM(10, (WORD)-4), "ldown 1 10,-4;", 0},
        {WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, MAKELPARAM(5, 6), "context self 5,6;", 0},
        {WM_ENABLE, FALSE, 0, "enable 0;", 0},
        {WM_CLOSE, 0, 0, "close;", 0},
        {WM_ACTIVATE, MAKEWPARAM(1, 1), 0, "activate 1 1;", 0},
        {WM_MENUSELECT, MAKEWPARAM(57, 0x10), 0, "menuselect 57 16;", 0},
        {WM_DRAWITEM, 12, (LPARAM)&draw, "draw 12 9;", TRUE},
        {WM_USER + 5, 8, 9, "user 8 9;", 42},
        {g_nRegistered, 4, 0, "registered 4;", 7},
        {WM_COMMAND, MAKEWPARAM(IDOK, 0), 0, "command ok;", 1},
        {WM_COMMAND, MAKEWPARAM(105, 1), 0, "range 105;", 1},
        {WM_COMMAND, MAKEWPARAM(200, EN_CHANGE), (LPARAM)hCtrl, "en_change;", 1},
        {WM_COMMAND, MAKEWPARAM(201, LBN_DBLCLK), (LPARAM)hCtrl, "lbn_dblclk;", 1},
        {WM_COMMAND, MAKEWPARAM(200, EN_UPDATE), (LPARAM)hCtrl, "", 0},
        {WM_NOTIFY, 300, (LPARAM)&click, "notify 300;", 0},
        {WM_NOTIFY, 315, (LPARAM)&clickRange, "notify range 315;", 0},
    };
    for (const Case& c : cases) {
        wnd.m_log.clear();
        const LRESULT lResult = SendMessageA(wnd.m_hWnd, c.message, c.wParam, c.lParam);
        EXPECT_EQ(wnd.m_log, c.logged) << std::hex << c.message;
        EXPECT_EQ(lResult, c.result) << std::hex << c.message;
    }
    wnd.m_lNotifyResult = 5;
    EXPECT_EQ(SendMessageA(wnd.m_hWnd, WM_NOTIFY, 300, (LPARAM)&click), 5);
    wnd.DestroyWindow();
}

} // namespace
