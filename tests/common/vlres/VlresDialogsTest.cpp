// vlres's dialogs as the programs show them: every control of each template is made with
// its class, and the report options dialog answers the keys a person uses.
#include "VlresModule.h"

#include "automation/Keys.h"
#include "kernel/AsciiCase.h"
#include "automation/WindowTarget.h"
#include "user/Clock.h"
#include "user/user.h"
#include "vldialogs.h"

#include <future>
#include <thread>

namespace vl::test {
namespace {

class VlresDialogsTest : public VlresTest {
protected:
    void SetUp() override
    {
        VlresTest::SetUp();
        user::Clock::UseVirtual();
    }
};

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST_F(VlresDialogsTest, EveryTemplateMakesEachOfItsControlsWithItsClass)
{
    // The status window's own dialog class belongs to the library that shows it.
    WNDCLASSA statusClass{};
    statusClass.lpfnWndProc = DefDlgProcA;
    statusClass.cbWndExtra = DLGWINDOWEXTRA;
    statusClass.lpszClassName = "cnvstat";
    RegisterClassA(&statusClass);
    for (const char* id : {"750", "2003", "4000", "VLFORMATDLGORD31", "11858", "11859", "11860", "11861", "2000",
                           "11847", "11848"}) {
        SCOPED_TRACE(id);
        const auto dialog = Dialog(id);
        ASSERT_TRUE(dialog);
        std::string storage;
        const HWND window = CreateDialogParamA(s_module, Key(id, storage), nullptr, Plain, 0);
        ASSERT_NE(window, nullptr);
        HWND child = GetWindow(window, GW_CHILD);
        for (const kernel::DialogItem& item : dialog->items) {
            ASSERT_NE(child, nullptr) << "fewer windows than controls";
            EXPECT_TRUE(kernel::EqualsIgnoringAsciiCase(ClassOf(child), item.className)) << item.className;
            EXPECT_EQ(static_cast<WORD>(GetDlgCtrlID(child)), item.id);
            child = GetWindow(child, GW_HWNDNEXT);
        }
        EXPECT_EQ(child, nullptr) << "more windows than controls";
        DestroyWindow(window);
    }
}

// The dialog runs modally on the test's thread; a second thread drives it through the
// automation target as a script would.
class ReportOptionsTest : public VlresDialogsTest {
protected:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
    {
        if (message == WM_INITDIALOG) {
            CheckRadioButton(dialog, IDC_LOG_FORMAT_LIST, IDC_LOG_FORMAT_FIXED, IDC_LOG_FORMAT_LIST);
            return TRUE;
        }
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    }

    // Runs `drive` against the shown dialog; the dialog's result.
    INT_PTR Run(const std::function<void(HWND)>& drive)
    {
        std::thread driver([&] {
            HWND dialog = nullptr;
            for (int i = 0; i < 500 && !(dialog = FindWindowA(nullptr, "Report Options")); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!dialog)
                return;
            target.WaitIdle();
            drive(dialog);
        });
        const INT_PTR result =
            DialogBoxParamA(s_module, MAKEINTRESOURCE(IDD_LOG_REPORT_OPTIONS), nullptr, Proc, 0);
        driver.join();
        return result;
    }

    UINT FocusId() { return static_cast<UINT>(GetDlgCtrlID(target.Focus())); }

    void Press(const char* key)
    {
        const auto stroke = automation::ParseKeyStroke(key);
        ASSERT_TRUE(stroke);
        ASSERT_TRUE(target.PressKeys(target.Focus(), {*stroke}).Ok()) << key;
    }

    automation::WindowTarget target;
};

TEST_F(ReportOptionsTest, TabAndArrowsVisitTheControlsInOrderAndEnterCreates)
{
    std::vector<UINT> visited;
    std::vector<bool> tableChecked;
    const INT_PTR result = Run([&](HWND dialog) {
        visited.push_back(FocusId());
        Press("Tab");  // the radio group is one stop, its checked button
        visited.push_back(FocusId());
        Press("Shift+Tab");
        Press("Shift+Tab");  // backwards past the start: the last stop
        visited.push_back(FocusId());
        Press("Tab");
        Press("Down");  // inside the group: moves and checks
        visited.push_back(FocusId());
        tableChecked.push_back(IsDlgButtonChecked(dialog, IDC_LOG_FORMAT_TABLE) == BST_CHECKED);
        tableChecked.push_back(IsDlgButtonChecked(dialog, IDC_LOG_FORMAT_LIST) == BST_CHECKED);
        for (int i = 0; i < 23; ++i)
            Press("Tab");  // round the whole dialog: its 23 stops
        visited.push_back(FocusId());
        Press("Tab");
        EXPECT_TRUE(target.TypeText(target.Focus(), "19x97").Ok());
        Press("Enter");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(visited, (std::vector<UINT>{IDC_LOG_FORMAT_LIST, IDC_LOG_START_YEAR, IDC_LOG_HELP, IDC_LOG_FORMAT_TABLE,
                                          IDC_LOG_FORMAT_TABLE}));
    EXPECT_EQ(tableChecked, (std::vector<bool>{true, false}));
}

TEST_F(ReportOptionsTest, EscCancels)
{
    EXPECT_EQ(Run([&](HWND) { Press("Esc"); }), IDCANCEL);
}

} // namespace
} // namespace vl::test
