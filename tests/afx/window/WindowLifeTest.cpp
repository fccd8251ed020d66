// Window objects: handle maps, subclassing, the end at WM_NCDESTROY, exceptions in
// handlers, and the PreTranslateMessage walk.
#include "afx/ThreadState.h"
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Checks how CWnd objects and window handles are tied together: lookup in the per-thread maps,
// subclassing, the last message of a window, exceptions thrown in handlers, and the walk through
// parent windows before a message is translated. Small CWnd subclasses and a plain window
// procedure append to a global log as they run, so comparing the string checks the order of calls.
// The tests share that log and clear it right before the step they measure.
std::string g_log;

class CTempProbe : public CWnd {
public:
    CWnd* m_pTemp = nullptr;
    BOOL m_bFreedInside = FALSE;
    HWND m_hForeign = nullptr;

protected:
    void OnTimer(UINT)
    {
        // Idle work re-entered from inside a handler must not free what the handler holds.
        m_pTemp = CWnd::FromHandle(m_hForeign);
        CWinThread thread;
        thread.OnIdle(1);
        m_bFreedInside = m_pTemp->m_hWnd != m_hForeign;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTempProbe, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A window of a class the framework knows nothing of.
HWND PlainWindow(HWND hParent = nullptr, int nID = 0)
{
    // Registering the class again on later calls fails, and that is ignored because the class
    // stays registered for the process.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "AfxTestPlain";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "AfxTestPlain", "plain", hParent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, hParent,
                           (HMENU)(UINT_PTR)nID, nullptr, nullptr);
}

TEST(HandleMaps, ForeignWindowsGetTemporaryObjectsAttachedOnesArePermanent)
{
    CWnd desktop;
    ASSERT_TRUE(desktop.Attach(GetDesktopWindow()));
    EXPECT_EQ(CWnd::FromHandle(GetDesktopWindow()), &desktop);
    EXPECT_EQ(CWnd::FromHandlePermanent(GetDesktopWindow()), &desktop);
    // Detached before desktop goes out of scope, so that the object's end does not touch a window
    // it does not own.
    EXPECT_EQ(desktop.Detach(), GetDesktopWindow());

    HWND hForeign = PlainWindow();
    CWnd* pTemp = CWnd::FromHandle(hForeign);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hForeign);
    EXPECT_EQ(CWnd::FromHandle(hForeign), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Frees the temporary objects, so pTemp must not be used after this.
    EXPECT_TRUE(AfxDeleteTempMaps());
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    DestroyWindow(hForeign);
}

TEST(HandleMaps, TemporaryObjectsSurviveIdleWhileAHandlerIsActive)
{
    CTempProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, NULL, "probe", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    probe.m_hForeign = PlainWindow();
    // SendMessage returns once OnTimer is done, so m_bFreedInside is already set when it is
    // checked.
    probe.SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(probe.m_bFreedInside);
    DestroyWindow(probe.m_hForeign);
}

TEST(HandleMaps, EachThreadHasItsOwnMap)
{
    CWnd here;
    HWND hWnd = PlainWindow();
    ASSERT_TRUE(here.Attach(hWnd));
    CWnd* pSeenThere = nullptr;
    CWnd* pTempThere = nullptr;
    CWnd there;
    // The same handle is attached to two objects at once, one in each thread. The join comes
    // before the checks, so the plain pointers written by the lambda can be read without a lock.
    // Detach runs on the thread whose map holds the entry.
    std::thread([&] {
        pTempThere = CWnd::FromHandlePermanent(hWnd);
        there.Attach(hWnd);
        pSeenThere = CWnd::FromHandlePermanent(hWnd);
        there.Detach();
    }).join();
    EXPECT_EQ(pTempThere, nullptr);
    EXPECT_EQ(pSeenThere, &there);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &here);
    here.DestroyWindow();
}

LRESULT CALLBACK CountingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_USER)
        g_log += "old proc;";
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

class CSubclassed : public CWnd {
protected:
    // Default hands the current message to the procedure that was in place before subclassing;
    // without it "old proc;" would be missing from the log.
    LRESULT OnUser(WPARAM, LPARAM) { g_log += "framework;"; return Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassed, CWnd)
    ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

TEST(Subclassing, MessagesReachTheObjectThenTheOldProcedureUntilNcDestroy)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "AfxTestCounting";
    RegisterClassA(&wc);
    HWND hParent = PlainWindow();
    HWND hChild = CreateWindowExA(0, "AfxTestCounting", "", WS_CHILD, 0, 0, 1, 1, hParent, (HMENU)7, nullptr, nullptr);
    CWnd parent;
    parent.Attach(hParent);
    CSubclassed wnd;
    ASSERT_TRUE(wnd.SubclassDlgItem(7, &parent));
    g_log.clear();
    SendMessageA(hChild, WM_USER, 0, 0);
    EXPECT_EQ(g_log, "framework;old proc;");

    EXPECT_EQ(wnd.UnsubclassWindow(), hChild);
    g_log.clear();
    SendMessageA(hChild, WM_USER, 0, 0);
    EXPECT_EQ(g_log, "old proc;");

    // Subclassed again so that the window dies while attached: m_hWnd and the map entry have to be
    // cleared without an explicit Detach.
    ASSERT_TRUE(wnd.SubclassWindow(hChild));
    DestroyWindow(hChild);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr);
    parent.DestroyWindow();
}

class CSelfDeleting : public CWnd {
public:
    explicit CSelfDeleting(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfDeleting() override { *m_pDeleted = true; }

protected:
    // Logs first, because the base call leads to PostNcDestroy, which deletes this object. Nothing
    // may touch a member after the base call, and the object must have been made with new.
    void OnNcDestroy() { g_log += "ncdestroy;"; CWnd::OnNcDestroy(); }
    void PostNcDestroy() override { g_log += "post;"; delete this; }
    bool* m_pDeleted;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDeleting, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST(WindowEnd, PostNcDestroyComesAfterOnNcDestroyAndMayDeleteTheObject)
{
    bool bDeleted = false;
    CSelfDeleting* pWnd = new CSelfDeleting(&bDeleted);
    ASSERT_TRUE(pWnd->CreateEx(0, NULL, "self", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    HWND hWnd = pWnd->m_hWnd;
    g_log.clear();
    DestroyWindow(hWnd);
    EXPECT_EQ(g_log, "ncdestroy;post;");
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

std::string g_shown;

// Takes the place of the real message box, so a reported exception leaves its text in g_shown and
// the test does not wait for a click.
int RecordMessageBox(HWND, LPCSTR lpszText, LPCSTR, UINT)
{
    g_shown += std::string(lpszText) + ";";
    return IDOK;
}

class CThrowing : public CWnd {
public:
    // 0 throws an exception that is reported, 1 a user exception that ends creation silently, and
    // any other value lets the window be created.
    int m_nKind = 0;

protected:
    int OnCreate(LPCREATESTRUCT)
    {
        if (m_nKind == 0)
            throw new CResourceException;
        if (m_nKind == 1)
            AfxThrowUserException();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowing, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(HandlerExceptions, EndInTheWindowProcedureReportedUnlessUserExceptions)
{
    // The handler set here would outlive the test, so the old one is kept and put back at the end.
    AFX_MESSAGEBOX_HANDLER pfnOld = AfxSetMessageBoxHandler(RecordMessageBox);
    struct Case { int nKind; BOOL bCreated; bool bShown; };
    for (const Case& c : {Case{0, FALSE, true}, Case{1, FALSE, false}, Case{2, TRUE, false}}) {
        g_shown.clear();
        CThrowing wnd;
        wnd.m_nKind = c.nKind;
        EXPECT_EQ(wnd.CreateEx(0, NULL, "t", WS_POPUP, 0, 0, 1, 1, NULL, NULL), c.bCreated) << c.nKind;
        EXPECT_EQ(!g_shown.empty(), c.bShown) << c.nKind;
        EXPECT_EQ(wnd.m_hWnd != nullptr, c.bCreated != FALSE);
    }
    AfxSetMessageBoxHandler(pfnOld);
}

class CTranslating : public CWnd {
public:
    explicit CTranslating(const char* name, BOOL bEat = FALSE) : m_name(name), m_bEat(bEat) {}
    BOOL PreTranslateMessage(MSG*) override { g_log += m_name + ";"; return m_bEat; }
    std::string m_name;
    BOOL m_bEat;
};

TEST(PreTranslate, WalksFromTheTargetUpThroughItsParents)
{
    CTranslating top("top"), middle("middle"), focus("focus");
    ASSERT_TRUE(top.CreateEx(0, NULL, "top", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    ASSERT_TRUE(middle.Create(NULL, "middle", 0, CRect(0, 0, 40, 40), &top, 1));
    ASSERT_TRUE(focus.Create(NULL, "focus", 0, CRect(0, 0, 10, 10), &middle, 2));
    MSG msg{focus.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    g_log.clear();
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(g_log, "focus;middle;top;");

    // A TRUE from middle ends the walk, so top is not asked and the whole walk returns TRUE.
    middle.m_bEat = TRUE;
    g_log.clear();
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(g_log, "focus;middle;");

    // Inside a modal loop the message filter does the same walk.
    g_log.clear();
    // CallMsgFilterA passes the message to the WH_MSGFILTER hooks and returns nonzero when one of
    // them handled it, so the walk is reached here through a hook and not by a direct call.
    EXPECT_TRUE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));
    EXPECT_EQ(g_log, "focus;middle;");
    top.DestroyWindow();
}

} // namespace
