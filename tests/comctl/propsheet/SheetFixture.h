// The fixture of property-sheet tests: pages from templates made in code, each carrying a
// field of its own after the platform's description; one log of what the pages, their
// callbacks and the sheet went through; answers a test sets per page and notification;
// and a driver thread that works the modal sheet through the automation layer.
#pragma once

#include "user/support/WindowTest.h"

#include "automation/WindowTarget.h"
#include "comctl/comctl.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Ties the template's edit to the page procedure's EN_CHANGE check and to the tests that type into
// it.
constexpr int kEditId = 100;

// A page description with this program's own fields after it.
struct TestPage {
    // Has to stay the first field: the page procedure and the callback get a pointer to the
    // description and cast it to the whole structure.
    PROPSHEETPAGEA psp;
    int number;
    void* owner;
};

// The sheet runs modally on the test's thread while a second thread works it. The log and the
// answers are used from both and share one lock. The page procedures are static and reach the
// fixture through Current(), so one fixture can be live at a time.
class SheetTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Current() = this;
        m_template.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;  // a page whatever its style
        m_template.cx = 160;
        m_template.cy = 80;
        m_template.font = {8, 400, 0, 0, "MS Sans Serif"};
        vl::kernel::DialogItem label;
        label.className = "Static";
        label.style = WS_VISIBLE;
        label.x = 7, label.y = 7, label.cx = 60, label.cy = 10;
        label.id = 0xFFFF;
        label.text = vl::kernel::ResourceRef::Text("Name:");
        vl::kernel::DialogItem edit;
        edit.className = "Edit";
        edit.style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        edit.x = 7, edit.y = 20, edit.cx = 100, edit.cy = 12;
        edit.id = kEditId;
        // The label comes before the edit, which is also their order in window dumps. Pages point
        // at this template and don't carry it, so it must stay in place while they can still make
        // dialogs.
        m_template.items = {label, edit};
    }
    void TearDown() override
    {
        // RunSheet normally joins the driver itself. This covers a way out before that, because
        // destroying a thread that is still joinable ends the process.
        if (m_driver.joinable())
            m_driver.join();
        WindowTest::TearDown();
        // Cleared after the base has torn down, so a page message arriving during that still finds
        // its fixture.
        Current() = nullptr;
    }

public:
    static SheetTest*& Current()
    {
        static SheetTest* current = nullptr;
        return current;
    }

protected:
    TestPage MakePage(int number, const char* title)
    {
        TestPage page{};
        // The size of the whole TestPage, not of the description alone: this is what makes the
        // platform copy the number and the owner along.
        page.psp.dwSize = sizeof(TestPage);
        // Each flag switches on a field set below: the template in memory, the title, the callback
        // and the parent's reference count.
        page.psp.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_USECALLBACK | PSP_USEREFPARENT;
        page.psp.pResource = &m_template;
        page.psp.pszTitle = title;
        page.psp.pfnDlgProc = PageProc;
        page.psp.pfnCallback = PageCallback;
        page.psp.pcRefParent = &m_references;
        page.number = number;
        page.owner = this;
        return page;
    }

    // Runs a sheet of these pages on this thread while `steps` works it from the driver.
    INT_PTR RunSheet(std::vector<TestPage> pages, std::function<void(vl::automation::WindowTarget&, HWND)> steps)
    {
        std::vector<HPROPSHEETPAGE> handles;
        for (const TestPage& page : pages)
            handles.push_back(CreatePropertySheetPageA(&page.psp));
        return RunSheet(std::move(handles), std::move(steps));
    }
    // Takes handles that a test made itself. The sheet releases them when it ends, so the caller
    // must not use them afterwards.
    INT_PTR RunSheet(std::vector<HPROPSHEETPAGE> handles, std::function<void(vl::automation::WindowTarget&, HWND)> steps)
    {
        PROPSHEETHEADERA header{};
        header.dwSize = sizeof header;
        // The caption "Item" becomes "Item Properties", the title the driver looks for.
        header.dwFlags = PSH_PROPTITLE;
        header.pszCaption = "Item";
        header.nPages = static_cast<UINT>(handles.size());
        header.phpage = handles.data();
        // Taken here because inside the lambda the same call would give the driver's own thread,
        // and the quit message must go to the one running the sheet.
        const DWORD ui = GetCurrentThreadId();
        // Started before PropertySheetA, which doesn't return until the sheet has ended. The
        // driver therefore waits for the window to appear before it runs the steps.
        m_driver = std::thread([this, ui, steps] {
            vl::automation::WindowTarget target;
            HWND sheet = nullptr;
            EXPECT_TRUE(WaitUntil([&] {
                sheet = FindWindowA(WC_DIALOG, "Item Properties");
                return sheet && IsWindowVisible(sheet);
            }));
            target.WaitIdle();
            if (sheet)
                steps(target, sheet);
            // Lets a sheet that is closing finish, so that the check below finds just those the
            // steps really left open.
            target.WaitIdle();
            // A sheet the steps left open ends here, so that a failing test cannot hang.
            if (IsWindow(sheet))
                PostThreadMessageA(ui, WM_QUIT, 0, 0);
        });
        const INT_PTR result = PropertySheetA(&header);
        // Joined before returning, so the variables that steps capture by reference are no longer
        // written when the test reads them.
        m_driver.join();
        return result;
    }

    // Tries about 5000 times with a millisecond between, then asks once more for the result. The
    // condition must stand being called again after it has been met.
    static bool WaitUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 5000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }

    static void Click(vl::automation::WindowTarget& target, HWND window)
    {
        EXPECT_TRUE(target.Click(window, {}).Ok());
    }
    static void ClickTab(vl::automation::WindowTarget& target, HWND sheet, uint32_t index)
    {
        vl::automation::ClickArgs click;
        click.row = vl::automation::RowRef{index, {}};
        EXPECT_TRUE(target.Click(PropSheet_GetTabControl(sheet), click).Ok());
    }

public:
    void Log(std::string line)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log.push_back(std::move(line));
    }
protected:
    // The log so far, emptied.
    std::vector<std::string> TakeLog()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::exchange(m_log, {});
    }
    // The answer holds until it is set again. A page and notification without one get 0, and tests
    // may change it from the driver while the sheet is up.
    void Answer(int page, UINT code, LRESULT answer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_answers[{page, code}] = answer;
    }

    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEA* psp);

    vl::kernel::DialogTemplate m_template;
    UINT m_references = 0;
    std::map<int, PROPSHEETPAGEA*> m_initCopies;      // WM_INITDIALOG's lParam per page
    std::map<int, PROPSHEETPAGEA*> m_callbackCopies;  // what the callbacks got per page
    std::function<void(HWND page, int number)> m_onInit;
    std::thread m_driver;

private:
    std::mutex m_lock;
    std::vector<std::string> m_log;
    std::map<std::pair<int, UINT>, LRESULT> m_answers;
};

inline const char* NotificationName(UINT code)
{
    switch (code) {
    case PSN_SETACTIVE: return "setactive";
    case PSN_KILLACTIVE: return "killactive";
    case PSN_APPLY: return "apply";
    case PSN_RESET: return "reset";
    case PSN_QUERYCANCEL: return "querycancel";
    case PSN_HELP: return "help";
    default: return "other";
    }
}

// Records what a page goes through and gives the answers the test has set. The page's number is
// kept in DWLP_USER from WM_INITDIALOG on, so later messages needn't touch the copy.
inline INT_PTR CALLBACK SheetTest::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    SheetTest* t = Current();
    if (message == WM_INITDIALOG) {
        auto* copy = reinterpret_cast<TestPage*>(lParam);
        SetWindowLongPtrA(page, DWLP_USER, copy->number);
        t->m_initCopies[copy->number] = &copy->psp;
        t->Log("init " + std::to_string(copy->number));
        if (t->m_onInit)
            t->m_onInit(page, copy->number);
        return TRUE;
    }
    const int number = static_cast<int>(GetWindowLongPtrA(page, DWLP_USER));
    switch (message) {
    case WM_NOTIFY: {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        t->Log(std::string(NotificationName(code)) + " " + std::to_string(number));
        // Zero is the agreeable answer: the page may be left, Apply succeeds and Cancel goes
        // ahead.
        LRESULT answer = 0;
        {
            // Held just for the lookup. Log takes the same lock, which isn't recursive, so logging
            // inside this block would deadlock.
            std::lock_guard<std::mutex> guard(t->m_lock);
            auto it = t->m_answers.find({number, code});
            if (it != t->m_answers.end())
                answer = it->second;
        }
        // A dialog procedure's return value says merely that the message was handled. The sheet
        // reads the real answer from DWLP_MSGRESULT.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, answer);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE)
            PropSheet_Changed(GetParent(page), page);
        return FALSE;
    case WM_DESTROY: t->Log("destroy " + std::to_string(number)); return FALSE;
    default: return FALSE;
    }
}

inline UINT CALLBACK SheetTest::PageCallback(HWND, UINT message, PROPSHEETPAGEA* psp)
{
    SheetTest* t = Current();
    const int number = reinterpret_cast<TestPage*>(psp)->number;
    t->m_callbackCopies[number] = psp;
    t->Log((message == PSPCB_CREATE ? "create " : message == PSPCB_RELEASE ? "release " : "other ") +
           std::to_string(number));
    // Non-zero lets the page be created; a zero for PSPCB_CREATE would prevent it.
    return 1;
}

} // namespace test
