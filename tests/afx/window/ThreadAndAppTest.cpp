// A user-interface thread with its own window, and the application profile.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs a window thread and a worker thread to their end and checks their exit codes, then tests
// application settings in the registry and in an ini file, and command-line switches. The window
// thread creates its window in InitInstance, posts quit from the idle handler and destroys the
// window in ExitInstance. The two globals carry its window handle and idle count to the test
// thread, hence the atomics. Both threads start suspended so that RunToEnd can prepare the object
// first.
std::atomic<HWND> g_threadWindow{nullptr};
std::atomic<int> g_idleUpdates{0};

class CIdleWnd : public CWnd {
protected:
    // The count is compared after the increment, so later idle rounds do not post a second quit.
    // PostQuitMessage acts on the calling thread's queue, so it has to be called on the window's
    // own thread.
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        // The first round of idle work has reached the main window: the thread may end.
        if (++g_idleUpdates == 1)
            PostQuitMessage(23);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CUiThread : public CWinThread {
    DECLARE_DYNCREATE(CUiThread)
public:
    BOOL InitInstance() override
    {
        m_pMainWnd = &m_wnd;
        if (!m_wnd.CreateEx(0, NULL, "ui thread", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL, NULL))
            return FALSE;
        g_threadWindow = m_wnd.m_hWnd;
        return AfxGetThread() == this && AfxGetMainWnd() == &m_wnd;
    }
    int ExitInstance() override
    {
        // A window can be destroyed only by the thread that created it, so this cannot be left to
        // the test. The base class returns the quit code, and 23 + 100 gives the 123 the test
        // expects.
        m_wnd.DestroyWindow();
        return CWinThread::ExitInstance() + 100;
    }
    CIdleWnd m_wnd;
};

IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

// Starts a thread made suspended, keeping its object, and waits for its exit code.
DWORD RunToEnd(CWinThread* pThread)
{
    // Must come before the resume: a self-deleting object could be gone, with its handle, while
    // the wait still uses it.
    pThread->m_bAutoDelete = FALSE;
    ResumeThread(pThread->m_hThread);
    // Stays 0 when the thread does not end within 5 seconds, which differs from the 123 and 42 the
    // callers expect.
    DWORD dwCode = 0;
    if (WaitForSingleObject(pThread->m_hThread, 5000) == WAIT_OBJECT_0)
        GetExitCodeThread(pThread->m_hThread, &dwCode);
    return dwCode;
}

TEST(Threads, AUserInterfaceThreadRunsItsOwnWindowUntilQuit)
{
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    const DWORD dwCode = RunToEnd(pThread);
    EXPECT_EQ(dwCode, 123u);
    EXPECT_GE(g_idleUpdates.load(), 1);
    EXPECT_FALSE(IsWindow(g_threadWindow));
    delete pThread;
}

UINT Worker(LPVOID pParam)
{
    return *static_cast<UINT*>(pParam) * 2;
}

TEST(Threads, AWorkerThreadReturnsItsFunctionsResult)
{
    UINT nInput = 21;
    CWinThread* pThread = AfxBeginThread(Worker, &nInput, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    const DWORD dwCode = RunToEnd(pThread);
    EXPECT_EQ(dwCode, 42u);
    delete pThread;
}

class CProfileApp : public CWinApp {
public:
    CProfileApp() : CWinApp("ProfileTest") { SetModuleNames(GetModuleHandleA(NULL)); }
};

TEST(AppProfile, WrittenUnderTheRegistryKeyAndReadBack)
{
    CProfileApp app;
    app.SetRegistryKey("Velmora Test");
    EXPECT_STREQ(app.m_pszProfileName, "ProfileTest");
    ASSERT_TRUE(app.WriteProfileInt("Settings", "Count", 17));
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", "remote"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 0), 17u);
    EXPECT_STREQ(app.GetProfileString("Settings", "Name"), "remote");
    EXPECT_STREQ(app.GetProfileString("Settings", "Missing", "dflt"), "dflt");

    HKEY hKey = nullptr;
    // Reads through the registry API itself, so the check does not rest on the class reading back
    // its own writes.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Velmora Test\\ProfileTest\\Settings", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    DWORD dwValue = 0, dwType = 0, dwSize = sizeof dwValue;
    EXPECT_EQ(RegQueryValueExA(hKey, "Count", nullptr, &dwType, (LPBYTE)&dwValue, &dwSize), ERROR_SUCCESS);
    EXPECT_EQ(dwValue, 17u);
    RegCloseKey(hKey);

    // A NULL value removes the entry, so the next read falls back to its default.
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", NULL));
    EXPECT_STREQ(app.GetProfileString("Settings", "Name", "gone"), "gone");
}

TEST(AppProfile, WithoutAKeyItLivesInTheApplicationsIniFile)
{
    CProfileApp app;
    ASSERT_TRUE(app.WriteProfileInt("Settings", "Count", 5));
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", "ini"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 0), 5u);
    EXPECT_STREQ(app.GetProfileString("Settings", "Name"), "ini");
    char szText[64] = {};
    GetPrivateProfileStringA("Settings", "Name", "", szText, sizeof szText, app.m_pszProfileName);
    EXPECT_STREQ(szText, "ini");
}

TEST(AppCommandLine, EmbeddingAndAutomationSwitchesInAnyCaseWithSlashOrDash)
{
    CProfileApp app;
    char szLine[] = "file.vl -EMBEDDING /automation";
    app.m_lpCmdLine = szLine;
    EXPECT_TRUE(app.RunEmbedded());
    EXPECT_TRUE(app.RunAutomated());
    // Neither word may match: the first has no slash or dash, and the second shares only its
    // beginning with /automation.
    char szOther[] = "Embedding /Automate";
    app.m_lpCmdLine = szOther;
    EXPECT_FALSE(app.RunEmbedded());
    EXPECT_FALSE(app.RunAutomated());
}

} // namespace
