// A container frame over a small container that keeps a directory of its own, inside a test
// main frame that records the notifications its panes send. The resources (toolbar strips,
// the folder chooser's template) come from the test's copy of vlres.
#pragma once

#include "app/support/AppTest.h"
#include "user/support/Recorder.h"

#include "ContainerFrame.h"
#include "DirToolBar.h"
#include "ItemContainer.h"
#include "KindFrames.h"

#include "automation/BarReadings.h"
#include "kernel/Paths.h"
#include "user/Clock.h"
#include "vlcfgmgr.h"
#include "vlcontainers.h"
#include "vlmain.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vl::test {

using Log = std::vector<std::string>;

// A container without items that holds its directory in a string. It writes each directory change,
// window attachment and new-item request to a log owned by the test, so a test can check both what
// the frame asked for and in which order. The log must outlive the container.
class DirContainer : public CItemContainer {
public:
    explicit DirContainer(Log* pLog) : m_pLog(pLog) { m_pszProfileSection = "Test Container"; }

    int GetImageCount(int) override { return 0; }
    const UINT* GetImageIds(int, BOOL) override { return nullptr; }
    const UINT* GetColumnTitleIds(int* pnCount) override
    {
        // Static, because the caller gets a pointer to the table and reads it after the call. The
        // one title here goes with the one sort code below, so both counts must change together.
        static constexpr UINT kTitles[] = {IDS_CONFIRM_DELETE_ONE};
        *pnCount = 1;
        return kTitles;
    }
    const int* GetColumnSortCodes(int* pnCount) override
    {
        static constexpr int kCodes[] = {0};
        *pnCount = 1;
        return kCodes;
    }
    BOOL LoadEntries() override
    {
        ClearEntries();
        return TRUE;
    }
    CItemEntry* CreateNewEntry() override { return nullptr; }
    BOOL AttachWindow(CContainerListWnd* pWnd) override
    {
        // Logged before the base class runs, so that whatever the attachment sets off comes later
        // in the log.
        m_pLog->push_back("attach window");
        return CItemContainer::AttachWindow(pWnd);
    }
    // The item-file containers take the new-item command; this one records it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == ID_ITEM_NEW && nCode == CN_COMMAND) {
            // With pHandlerInfo set, MFC only asks who would handle the command. That question is
            // answered with TRUE but not logged, so the log has one entry for each command really
            // carried out.
            if (!pHandlerInfo)
                m_pLog->push_back("command new item");
            return TRUE;
        }
        return CItemContainer::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    BOOL NewItem() override
    {
        m_pLog->push_back("new item");
        return TRUE;
    }

    BOOL SupportsDirectory() override { return m_bSupports; }
    BOOL ChangeDirectory(LPCSTR lpszDirectory) override
    {
        // The refused names are compared exactly, with their case, unlike the frame's history. A
        // refusal is logged too and leaves m_dir as it was, which lets the tests check that a
        // failed switch changed nothing.
        const bool bRefused = m_bRefuseAll || m_refused.contains(lpszDirectory);
        m_pLog->push_back(std::string(bRefused ? "refuse " : "change ") + lpszDirectory);
        if (bRefused)
            return FALSE;
        m_dir = lpszDirectory;
        return TRUE;
    }
    int GetDirectory(LPSTR lpszBuffer, int* pnSize) override
    {
        // *pnSize is the buffer's size on the way in and the directory's length without the
        // terminator on the way out, so the copy has to come before the assignment.
        lstrcpynA(lpszBuffer, m_dir.c_str(), *pnSize);
        *pnSize = static_cast<int>(m_dir.size());
        return 1;
    }
    void GetDirectory(CString& strOut) override { strOut = m_dir.c_str(); }

    std::string m_dir;
    std::set<std::string> m_refused;
    bool m_bRefuseAll = false;
    BOOL m_bSupports = TRUE;
    Log* m_pLog;
};

// The Remote Control frame with the test's say over its directory right and default, and
// over its toolbar strip (0 keeps the kind's).
class TestFrame : public CRemoteCtrlFrame {
public:
    BOOL AllowDirectoryChange() override { return m_bAllow; }
    BOOL GetDefaultDirectory(CString& strOut) override
    {
        strOut = m_default.c_str();
        return TRUE;
    }
    const CONTAINER_TOOLBAR_ROW* GetToolBarDef(int* pnCount, UINT* pnBitmapId) override
    {
        // The base class runs first so that both outputs are filled. After that the strip's id can
        // be replaced on its own, and m_bNoTable can hold back the rows.
        const CONTAINER_TOOLBAR_ROW* pRows = CRemoteCtrlFrame::GetToolBarDef(pnCount, pnBitmapId);
        if (m_nBitmapId)
            *pnBitmapId = m_nBitmapId;
        return m_bNoTable ? nullptr : pRows;
    }

    BOOL m_bAllow = TRUE;
    std::string m_default = "C:\\Default";
    // Can be changed between two toolbar builds: set before Show it affects the creation, set
    // later it affects the next rebuild.
    UINT m_nBitmapId = 0;
    bool m_bNoTable = false;
};

// The main window of the tests. It records every WM_NOTIFY that reaches OnNotify, then lets the
// base class handle it as usual.
class TestMainFrame : public CFrameWnd {
public:
    struct Note {
        WPARAM wParam;
        HWND hwndFrom;
        UINT_PTR idFrom;
        int code;
    };
    std::vector<Note> m_notes;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // The fields are copied one by one because the header belongs to the sender and need not
        // live longer than the message. The code is unsigned in NMHDR and is kept as an int for
        // the comparison with the notification constants.
        m_notes.push_back({wParam, pHeader->hwndFrom, pHeader->idFrom, static_cast<int>(pHeader->code)});
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
};

// Holds what a frame needs around it: the main window, the container, the log and the two toolbar
// options. A test sets up the container, the profile or the options first and then calls Show or
// ShowTestFrame, because the frame reads them while it is being made.
class ContainerFrameTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // After this call MFC keeps the profile in the registry instead of an INI file, so it must
        // come before the first profile access.
        m_app.SetRegistryKey("Velmora Test");  // as the program keeps its profile
        vl::user::Clock::UseVirtual();
        ::test::Recorder::Register("Recorder");
        // Both parts of the toolbar are on unless a test turns them off before it makes or
        // rebuilds a frame.
        SetOptions(TRUE, TRUE);
        m_pMain = new TestMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)));
    }
    void TearDown() override
    {
        ::test::DestroyThreadWindows();
        // The container goes after the windows, since the list window is attached to it and may
        // still use it while being destroyed.
        m_container.reset();
        AppTest::TearDown();
    }

    static void SetOptions(BOOL bBrowse, BOOL bCombo)
    {
        // In group 9, option 9 is for the browse button and option 10 for the directory combo.
        VLSetOptionValue(9, 9, bBrowse);
        VLSetOptionValue(9, 10, bCombo);
    }
    // Shows `pFrame` in the main frame; FALSE when it could not be made (it is gone then).
    bool Show(CContainerFrame* pFrame)
    {
        // A container that the test has prepared is kept, and so is the one from an earlier Show
        // in the same test, together with its directory.
        if (!m_container)
            m_container = std::make_unique<DirContainer>(&m_log);
        const bool bMade = pFrame->CreateInMainFrame(m_container.get(), m_pMain, nullptr) != FALSE;
        ::test::Pump();
        return bMade;
    }
    TestFrame* ShowTestFrame()
    {
        auto* pFrame = new TestFrame;
        // The frame gets its own copy, so a test must change the fixture's m_default before this
        // call.
        pFrame->m_default = m_default;
        return Show(pFrame) ? pFrame : nullptr;
    }
    void Close(CWnd* pFrame)
    {
        pFrame->DestroyWindow();
        ::test::Pump();
    }

    // The combo's items, top first; empty without a combo.
    static std::vector<std::string> Items(CSerialContainerFrame* pFrame)
    {
        std::vector<std::string> items;
        // The toolbar is missing after a failed rebuild, and the combo when its option or the
        // directory right is off. Both cases end in an empty list.
        CComboBox* pCombo = pFrame->GetToolBar() ? pFrame->GetToolBar()->GetCombo() : nullptr;
        for (int i = 0; pCombo && i < pCombo->GetCount(); ++i) {
            CString text;
            pCombo->GetLBText(i, text);
            items.emplace_back(static_cast<LPCSTR>(text));
        }
        return items;
    }
    // The toolbar's slots: command ids, "|" for separators.
    static std::string Slots(CSerialContainerFrame* pFrame)
    {
        std::string text;
        if (!pFrame->GetToolBar())
            return "no toolbar";
        // A separator has no command id and becomes "|", so a browse button, a separator and a
        // launch button read "32781 | 32778".
        for (const automation::ToolbarSlot& slot : automation::ToolbarSlots(pFrame->GetToolBar()->m_hWnd))
            text += (text.empty() ? "" : " ") + (slot ? std::to_string(*slot) : std::string("|"));
        return text;
    }

    std::string Profile(LPCSTR lpszSection, LPCSTR lpszEntry)
    {
        // An entry that does not exist reads as an empty string, just like one stored empty.
        return std::string(static_cast<LPCSTR>(m_app.GetProfileString(lpszSection, lpszEntry, "")));
    }
    void SetProfile(LPCSTR lpszSection, LPCSTR lpszEntry, const std::string& value)
    {
        m_app.WriteProfileString(lpszSection, lpszEntry, value.c_str());
    }

    // The section of the Remote Control frame, from which TestFrame derives.
    static constexpr const char* kSection = "RemoteCtrlPrefs";
    std::string m_default = "C:\\Default";
    // Declared before m_container, so it is destroyed after the container that points to it.
    Log m_log;
    std::unique_ptr<DirContainer> m_container;
    TestMainFrame* m_pMain = nullptr;  // deletes itself with its window
};

} // namespace vl::test
