// The message helpers: which window owns a box, the application's caption, strings that
// cannot be loaded, and formatting that never outgrows its buffer.
#include "app/support/AppTest.h"

#include "MessageHelpers.h"

#include "vlcomm32.h"
#include "vlerrors.h"
#include "vlmain.h"

namespace vl::test {
namespace {

// Checks which owner, caption and text the message helpers give a box, and what the formatting
// helpers return and leave in their output. The fixture builds a chain of main window, dialog and
// control, and disables the main window where a test needs the dialog to act as modal. Answers to
// boxes are queued before the calls that show them, and the recorded boxes are examined
// afterwards. The failure cases rest on this id having no string in the resources.
constexpr UINT kMissingString = 64999;

class MessageHelpersTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "HelperTestWindow";
        RegisterClassA(&wc);
        m_main = Make(WS_POPUP, nullptr);
        // A popup created with a parent is owned by it rather than being its child, so the climb
        // from the control goes through a child link and then an owner link.
        m_dialog = Make(WS_POPUP, m_main);
        m_control = Make(WS_CHILD, m_dialog);
        m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    }
    void TearDown() override
    {
        // Cleared first, so the application does not keep pointing to a destroyed window.
        m_app.m_pMainWnd = nullptr;
        // Windows destroys the owned dialog, and the control in it, along with the main window.
        DestroyWindow(m_main);
        AppTest::TearDown();
    }
    static HWND Make(DWORD style, HWND parent)
    {
        return CreateWindowExA(0, "HelperTestWindow", "", style | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr, nullptr,
                               nullptr);
    }
    static HWND Owner(CWnd* pWnd) { return GetTopEnabledOwner(pWnd)->GetSafeHwnd(); }
    // Expected texts come from the same resources the helpers load, so rewording a string does not
    // break the tests.
    static std::string Resource(UINT id)
    {
        char text[256] = {};
        LoadStringA(GetResourceInstance(), id, text, sizeof text);
        return text;
    }

    HWND m_main = nullptr, m_dialog = nullptr, m_control = nullptr;
};

TEST_F(MessageHelpersTest, TheTopEnabledOwnerClimbsOnlyThroughEnabledParents)
{
    // Without a window to start from, the application's main window is the owner.
    EXPECT_EQ(Owner(nullptr), m_main);
    EXPECT_EQ(Owner(CWnd::FromHandle(m_control)), m_main);
    EnableWindow(m_main, FALSE);  // the dialog is modal over the main window
    EXPECT_EQ(Owner(CWnd::FromHandle(m_control)), m_dialog);
    EXPECT_EQ(Owner(CWnd::FromHandle(m_dialog)), m_dialog);
}

TEST_F(MessageHelpersTest, BoxesCarryTheApplicationsNameAndTheRightOwner)
{
    EnableWindow(m_main, FALSE);
    // One OK for each of the four boxes below; adding a call means queuing another press.
    for (int i = 0; i < 4; ++i)
        Then(Press(IDOK));
    EXPECT_EQ(AppMessageBox(CWnd::FromHandle(m_control), "Plain text", MB_OK), IDOK);
    EXPECT_EQ(AppMessageBoxId(CWnd::FromHandle(m_control), IDS_PROGRAM_START_FAILED, MB_OK), IDOK);
    EXPECT_EQ(ResMessageBox(CWnd::FromHandle(m_control), IDS_PROGRAM_START_FAILED, MB_OK), IDOK);
    // Unlike the other helpers, this returns the error code it was given, not the button pressed.
    EXPECT_EQ(DspErrOwner(CWnd::FromHandle(m_control), VLERR_NOT_FOUND, VLSEV_ERROR, 0, nullptr), VLERR_NOT_FOUND);
    const std::vector<vl::user::MessageBoxRecord> boxes = vl::user::MessageBoxRecords();
    ASSERT_EQ(boxes.size(), 4u);
    const std::string started = Resource(IDS_PROGRAM_START_FAILED);
    const std::string expected[] = {"Plain text", started, started};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i].caption, kAppName);
        EXPECT_EQ(boxes[i].text, expected[i]);
    }
    EXPECT_EQ(boxes[1].owner, m_dialog);
    EXPECT_EQ(boxes[2].owner, m_dialog);  // the given owner's top-level window
    EXPECT_EQ(boxes[3].owner, m_dialog);
    // An error's text is the string whose id is the negated code. Only the start of the box is
    // compared.
    EXPECT_EQ(boxes[3].text.rfind(Resource(-VLERR_NOT_FOUND), 0), 0u);
}

TEST_F(MessageHelpersTest, AMissingStringShowsNothingExceptThroughTheFrameworksBox)
{
    EXPECT_EQ(AppMessageBoxId(CWnd::FromHandle(m_control), kMissingString, MB_OK), IDABORT);
    EXPECT_EQ(ResMessageBox(CWnd::FromHandle(m_control), kMissingString, MB_OK), 0);
    EXPECT_TRUE(TakeShown().empty());
    // With no owner given, ResMessageBox still shows a box for a missing string, so only this call
    // needs an answer.
    Then(Press(IDOK));
    EXPECT_EQ(ResMessageBox(nullptr, kMissingString, MB_OK), IDOK);
    const std::vector<std::string> shown = TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(std::string("box ") + kAppName, 0), 0u) << shown[0];
}

// FormatStringV takes a va_list, so this wrapper builds one; the arguments to insert start after
// `extra`.
int Format(CString& out, LPCSTR format, int extra, ...)
{
    va_list args;
    va_start(args, extra);
    const int length = FormatStringV(out, format, extra, args);
    va_end(args);
    return length;
}

TEST_F(MessageHelpersTest, FormattingTakesItsRoomFromTheRealOutput)
{
    CString out("kept");
    const std::string path = "C:\\Program Files\\A Long Directory Name\\item.vfx";
    // An extra length far below the inserted text must not matter.
    EXPECT_EQ(FormatResString(out, IDS_ITEM_ARGUMENTS, 1, path.c_str()), static_cast<int>(path.size() + 2));
    // The resource puts the path in quotes, so its 47 characters return 49.
    EXPECT_EQ(std::string(out), "\"" + path + "\"");

    out = "kept";
    // A failed load returns 0 and leaves the old content in place, as does the null format below.
    EXPECT_EQ(FormatResString(out, kMissingString, 0, "x"), 0);
    EXPECT_EQ(std::string(out), "kept");
    EXPECT_EQ(Format(out, nullptr, 0), 0);
    EXPECT_EQ(std::string(out), "kept");

    const std::string longText(2000, 'x');
    const int length = Format(out, "%s!", 0, longText.c_str());
    EXPECT_EQ(length, out.GetLength());
    // The full text would be 2001 characters; the result is cut, and the returned length is that
    // of the cut text.
    EXPECT_LE(length, 1023);
    EXPECT_EQ(Format(out, "%d of %s", 0, 3, "four"), 9);
    EXPECT_EQ(std::string(out), "3 of four");
}

} // namespace
} // namespace vl::test
