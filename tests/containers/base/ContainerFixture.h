// A test kind over the container base: entries named by the test, two columns (name and a
// detail), a new-item row, and a log of what the entries were asked to do. The container
// window sits in a recording frame that logs the commands it receives.
#pragma once

#include "ContainerTestIds.h"

#include "app/support/AppTest.h"
#include "user/support/Recorder.h"

#include "ContainerListWnd.h"
#include "ItemContainer.h"
#include "ItemEntry.h"

#include "automation/WindowTarget.h"
#include "user/Clock.h"
#include "vlcontainers.h"

#include <string>
#include <vector>

namespace vl::test {

using Log = std::vector<std::string>;

// Supplies the entries, the container and the fixture that the container tests share.
// ContainerTest::SetUp prepares the application, clock, recorder, options and frame; Show then
// makes a TestContainer, unless one is there already, and puts a CContainerListWnd over it.
// LoadEntries turns m_items into TestEntry objects, normally behind a TestNewEntry row. Entries
// write what happens to them into the fixture's m_log, even from their destructors, so the log has
// to outlive the container.
class TestEntry : public CItemEntry {
public:
    TestEntry(CItemContainer* pContainer, std::string name, std::string detail, Log* pLog)
        : CItemEntry(pContainer), m_name(std::move(name)), m_detail(std::move(detail)), m_pLog(pLog)
    {
        SetImage(0);
    }
    ~TestEntry() override { m_pLog->push_back("free " + m_name); }

    LPCSTR GetName() override { return m_name.c_str(); }
    // The list keeps no text of its own and asks for it whenever it draws or reads a row, so a
    // changed m_name or m_detail shows without setting the item again.
    LPCSTR GetColumnText(int, CString*) override { return LPSTR_TEXTCALLBACK; }
    LPCSTR GetColumnTextPtr(int nSortCode) override
    {
        // An empty detail is handed out as null, which lets the tests reach the missing-text case
        // in both sorting and display.
        if (nSortCode == 1)
            return m_detail.empty() ? nullptr : m_detail.c_str();
        return CItemEntry::GetColumnTextPtr(nSortCode);
    }
    BOOL IsSingleOnly() override { return FALSE; }
    BOOL CanEditLabel() override { return TRUE; }
    BOOL DeleteItem() override
    {
        // Logged before RemoveEntry destroys this entry, so the order reads "delete alpha", "free
        // alpha".
        m_pLog->push_back("delete " + m_name);
        if (m_bRemoveSelf) {
            m_pContainer->RemoveEntry(this);  // touches nothing of itself afterwards
            return TRUE;
        }
        return !m_bRefuseDelete;
    }
    BOOL Rename(LPCSTR lpszName) override
    {
        // The old name has to be logged before the next line overwrites it, giving for example
        // "rename beta to delta".
        m_pLog->push_back("rename " + m_name + " to " + lpszName);
        m_name = lpszName;
        return TRUE;
    }
    void ShowProperties() override { m_pLog->push_back("properties " + m_name); }
    UINT GetMenuId(int* pnSubMenu) override
    {
        *pnSubMenu = m_nSubMenu;
        return m_nMenu;
    }

    std::string m_name, m_detail;
    Log* m_pLog;
    // Makes DeleteItem answer FALSE, which ends a delete of several entries at this one.
    BOOL m_bRefuseDelete = FALSE;
    BOOL m_bRemoveSelf = FALSE;
    // Tests change this together with m_nSubMenu: in IDR_TEST_ENTRY, submenu 0 begins with
    // ID_TEST_RUN and submenu 1 with a separator.
    UINT m_nMenu = IDR_TEST_ENTRY;
    int m_nSubMenu = 0;
};

class TestNewEntry : public CNewItemEntry {
public:
    TestNewEntry(CItemContainer* pContainer, Log* pLog) : CNewItemEntry(pContainer, IDS_TEST_NEW_ITEM), m_pLog(pLog)
    {
        SetImage(1);
    }
    ~TestNewEntry() override { m_pLog->push_back("free new-item row"); }
    CItemEntry* CreateItem(BOOL bAdd) override
    {
        // Notes the request and makes nothing, so the log tells whether bAdd was set while the
        // entry count stays as it was.
        m_pLog->push_back(bAdd ? "create and add" : "create");
        return nullptr;
    }

    Log* m_pLog;
};

class TestContainer : public CItemContainer {
public:
    TestContainer(LPCSTR lpszSection, Log* pLog) : m_pLog(pLog)
    {
        m_pszProfileSection = lpszSection;
        m_selection.SetSeveralEntriesMenu(IDR_TEST_SEVERAL, 0);
    }

    // Without images, ID_VIEW_LARGE_ICONS and ID_VIEW_LIST are disabled, yet a saved LastView or a
    // direct SetViewType can still bring up those views.
    int GetImageCount(int) override { return 0; }
    const UINT* GetImageIds(int, BOOL) override { return nullptr; }
    const UINT* GetColumnTitleIds(int* pnCount) override
    {
        static constexpr UINT kTitles[] = {IDS_TEST_COLUMN_NAME, IDS_TEST_COLUMN_DETAIL};
        *pnCount = m_bNoColumns ? 0 : 2;
        return kTitles;
    }
    const int* GetColumnSortCodes(int* pnCount) override
    {
        // Column 0 sorts by code 0, the name, and column 1 by code 1, the detail. A saved code
        // outside this table, such as 7, is ignored.
        static constexpr int kCodes[] = {0, 1};
        *pnCount = 2;
        return kCodes;
    }
    // Frees the entries it had, as a reload from disk does, and makes them again.
    BOOL LoadEntries() override
    {
        // Cleared before the failure check, so a failed load leaves no entries instead of the old
        // ones.
        ClearEntries();
        if (m_bFailLoad)
            return FALSE;
        if (m_bNewItemRow)
            m_entries.push_back(new TestNewEntry(this, m_pLog));
        for (const auto& [name, detail] : m_items)
            m_entries.push_back(new TestEntry(this, name, detail, m_pLog));
        return TRUE;
    }
    // This entry is not in m_items, so the next LoadEntries drops it.
    CItemEntry* CreateNewEntry() override { return new TestEntry(this, "made", "", m_pLog); }

    TestEntry* Entry(const std::string& name) const
    {
        // The cast passes over the new-item row, which is not a TestEntry. With equal names the
        // first one is returned.
        for (CItemEntry* pEntry : m_entries)
            if (auto* p = dynamic_cast<TestEntry*>(pEntry); p && p->m_name == name)
                return p;
        return nullptr;
    }

    // Stored in neither sort order, so a missing sort would show: by name it is alpha, beta,
    // gamma, by detail gamma, beta, alpha.
    std::vector<std::pair<std::string, std::string>> m_items{{"beta", "2"}, {"alpha", "3"}, {"gamma", "1"}};
    BOOL m_bFailLoad = FALSE;
    BOOL m_bNoColumns = FALSE;
    BOOL m_bNewItemRow = TRUE;
    Log* m_pLog;
};

class ContainerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vl::user::Clock::UseVirtual();
        ::test::Recorder::Register("Recorder");
        ::test::Recorder::Get().Reset();
        // Strings and menus are looked up through this handle, so the test ids resolve in the test
        // program itself.
        AfxGetModuleState()->m_hCurrentResourceHandle = ::GetModuleHandleA(nullptr);
        // Saved views, sorts and widths go to a section named after the running test, which keeps
        // them apart from those of tests with other names.
        m_section = std::string("Test ") + testing::UnitTest::GetInstance()->current_test_info()->name();
        // These two are in the shared "Container" section, so a value left by an earlier test has
        // to be overwritten here.
        SetContainerOption("ConfirmDelete", 1);
        SetContainerOption("InsertKey", 0);
        m_frame = ::test::MakeWindow("Frame", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
    }
    void TearDown() override
    {
        ::test::DestroyThreadWindows();
        // Freed after the windows, because the rows point at its entries. The entries still log as
        // they go.
        m_pContainer.reset();
        AppTest::TearDown();
    }

    // The container and its window; FALSE when the window could not be made.
    bool Show(DWORD dwStyle = WS_CHILD | WS_VISIBLE)
    {
        // A container made by the test, or kept from an earlier Show, is used again with its
        // entries and flags; reset m_pContainer to start afresh.
        if (!m_pContainer)
            m_pContainer = std::make_unique<TestContainer>(m_section.c_str(), &m_log);
        m_pWnd = new CContainerListWnd(TRUE);
        const BOOL bMade = m_pWnd->Create(m_pContainer.get(), dwStyle, CRect(0, 0, 400, 300), CWnd::FromHandle(m_frame),
                                          1, nullptr);
        if (!bMade) {
            m_pWnd = nullptr;  // gone with the window whose creation failed
            return false;
        }
        ::test::Pump();
        return true;
    }
    void Close()
    {
        // The container stays, so a test can read what was saved or call Show again.
        m_pWnd->DestroyWindow();
        m_pWnd = nullptr;
        ::test::Pump();
    }
    HWND List() const { return m_pWnd->GetListCtrl().GetSafeHwnd(); }
    // The rows as the list shows them: the first column's text.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        const auto rows = m_target.ReadList(List());
        EXPECT_TRUE(rows.Ok());
        // A failed read has already failed the test and gives no names.
        for (const auto& row : rows.Ok() ? rows.Value() : std::vector<automation::ListRow>{})
            names.push_back(row.cells.empty() ? "" : row.cells[0]);
        return names;
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        // Adds to the selection and clears nothing: SelectRows({1}) followed by SelectRows({2, 3})
        // leaves three rows selected.
        for (int row : rows)
            m_pWnd->SelectRow(row, TRUE);
    }
    void PressKey(uint8_t vk, automation::KeyModifiers modifiers = automation::kNoModifiers)
    {
        m_target.PressKeys(List(), {{vk, modifiers}});
        ::test::Pump();
    }
    std::vector<UINT> FrameCommands()
    {
        std::vector<UINT> ids;
        // The low word of wParam is the command id; the high word tells where the command came
        // from.
        for (const auto& logged : ::test::Recorder::Get().Of("Frame", WM_COMMAND))
            ids.push_back(LOWORD(logged.wParam));
        return ids;
    }
    int Profile(LPCSTR lpszEntry, int nDefault) { return m_app.GetProfileInt(m_section.c_str(), lpszEntry, nDefault); }
    void SetProfile(LPCSTR lpszEntry, int nValue) { m_app.WriteProfileInt(m_section.c_str(), lpszEntry, nValue); }
    void SetContainerOption(LPCSTR lpszEntry, int nValue) { m_app.WriteProfileInt("Container", lpszEntry, nValue); }

    Log m_log;
    std::string m_section;
    HWND m_frame = nullptr;
    std::unique_ptr<TestContainer> m_pContainer;
    CContainerListWnd* m_pWnd = nullptr;  // deletes itself with its window
    automation::WindowTarget m_target;
};

} // namespace vl::test
