// Error boxes: text, caption and icon per severity, the fault location, the cut to the
// box's buffer, the configuration-manager map and the box that closes itself.
#include "common/support/CommonTest.h"

#include "vlcomm32.h"

#include <string>
#include <thread>

namespace vl::test {
namespace {

// Raises error boxes through the library's different entry points and compares them with strings
// read directly from the resource library, so the tests do not depend on the wording. A negative
// error code names its string by its magnitude: -11 shows string 11. OnlyBox takes the single
// recorded box and clears the record, which lets one test raise several boxes in turn. The timed
// box is looked at as a real window from a second thread, because the call that shows it does not
// return until it has closed.
std::string ResourceString(UINT id)
{
    char text[512] = {};
    LoadStringA(GetResourceInstance(), id, text, sizeof text);
    return text;
}

class ErrorBoxTest : public CommonTest {
protected:
    // With no box recorded this reports a failure and returns an empty record, so the caller's
    // comparisons can still run without indexing an empty list.
    vl::user::MessageBoxRecord OnlyBox()
    {
        const auto boxes = Boxes();
        EXPECT_EQ(boxes.size(), 1u);
        vl::user::ClearMessageBoxRecords();
        return boxes.empty() ? vl::user::MessageBoxRecord{} : boxes[0];
    }
};

TEST_F(ErrorBoxTest, EachSeverityHasItsCaptionAndIcon)
{
    struct Case {
        int severity;
        UINT caption;
        UINT icon;
    };
    // Severities 2 and 3 share an icon, so only the caption tells them apart.
    for (const Case& c : {Case{1, 13, MB_ICONEXCLAMATION}, Case{2, 41, MB_ICONHAND}, Case{3, 25, MB_ICONHAND}}) {
        SCOPED_TRACE(c.severity);
        EXPECT_EQ(DspErr(nullptr, -11, c.severity, 0, nullptr), -11);
        const auto box = OnlyBox();
        EXPECT_EQ(box.text, ResourceString(11));
        EXPECT_EQ(box.caption, ResourceString(c.caption));
        EXPECT_EQ(box.icon, c.icon);
    }
}

TEST_F(ErrorBoxTest, TextAndLocationFollowTheMessage)
{
    DspErr(nullptr, -6, 2, 0x002600B0, " more");
    // The location is split into its two words: 0x0026 is 38 and 0x00B0 is 176. A location of 0
    // adds no line, as the severity test shows.
    EXPECT_EQ(OnlyBox().text, ResourceString(6) + " more\n38-176 ");
}

TEST_F(ErrorBoxTest, MessageIsCutTo255CharactersAndTheLocationDropped)
{
    // The 300 characters alone exceed the limit of 255, so the cut falls inside them and no room
    // is left for a location.
    const std::string longText(300, 'x');
    DspErr(nullptr, -6, 2, 0x00010002, longText.c_str());
    const std::string text = OnlyBox().text;
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, ResourceString(6).size()), ResourceString(6));
    EXPECT_EQ(text.back(), 'x');
}

TEST_F(ErrorBoxTest, MissingMessageUsesTheFallbackText)
{
    DspErr(nullptr, -4321, 2, 0, nullptr);
    EXPECT_EQ(OnlyBox().text, "Error loading error message");
}

TEST_F(ErrorBoxTest, ConfigurationResultsAreMappedToTheSuitesCodes)
{
    struct Case {
        int result;
        int cfgError;     // for VLCnfErrFunc
        int shown;        // 0: no box, the result is returned
        std::string text;
    };
    // A result that is not negative comes back without a box. A code outside the map, such as
    // -999, becomes -81, and its own number is shown in brackets in place of the caller's text.
    const Case dbCases[] = {
        {5, 0, 0, ""},
        {-2, 0, -5, ResourceString(5) + "t"},
        {-15, 0, -46, ResourceString(46) + "t"},
        {-999, 0, -81, ResourceString(81) + " [ -999 ]"},
    };
    for (const Case& c : dbCases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(db_Err(c.result, "t"), c.shown ? c.shown : c.result);
        if (c.shown)
            EXPECT_EQ(OnlyBox().text, c.text);
        else
            EXPECT_TRUE(Boxes().empty());
    }
    // A negative first argument wins and is shown as it is: -6 stays -6 although the second
    // argument is 2. Otherwise the second argument is mapped, so 3 with -2 gives -5.
    const Case cnfCases[] = {
        {0, 16, -27, ResourceString(27) + "t"},
        {3, -2, -5, ResourceString(5) + "t"},
        {0, 999, -81, ResourceString(81) + " [ 999 ]"},
        {-6, 2, -6, ResourceString(6) + "t"},
    };
    for (const Case& c : cnfCases) {
        SCOPED_TRACE(c.cfgError);
        EXPECT_EQ(VLCnfErrFunc(c.result, c.cfgError, "t"), c.shown);
        EXPECT_EQ(OnlyBox().text, c.text);
    }
}

TEST_F(ErrorBoxTest, MsgDspShowsTheStringWithTheSuitesCaption)
{
    // The fixture's default IDOK is no button of a Yes/No box and would press the first one; IDNO
    // shows that the chosen answer is what comes back.
    AnswerBoxesWith(IDNO);
    EXPECT_EQ(MsgDsp(nullptr, 59426, MB_YESNO), IDNO);
    const auto box = OnlyBox();
    EXPECT_EQ(box.caption, "Velmora");
    EXPECT_EQ(box.text, ResourceString(59426));
    // A missing string returns -1, not the -6 whose text the box shows.
    EXPECT_EQ(MsgDsp(nullptr, 60999, MB_OK), -1);
    EXPECT_EQ(OnlyBox().text, ResourceString(6)) << "only the box of the missing string";
}

class TimedBoxTest : public CommonTest {
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        // One window starts enabled and one disabled, so restoring the earlier states can be told
        // from simply enabling every window.
        m_enabled = CreateWindowExA(0, "Static", "a", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        m_disabled = CreateWindowExA(0, "Static", "b", WS_POPUP | WS_DISABLED, 0, 0, 50, 50, nullptr, nullptr,
                                     nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_enabled);
        DestroyWindow(m_disabled);
        CommonTest::TearDown();
    }
    HWND m_enabled = nullptr;
    HWND m_disabled = nullptr;
};

TEST_F(TimedBoxTest, ClosesItselfAndRestoresEachWindowsState)
{
    // A watcher on another thread sees the box while it is up.
    std::string text;
    bool enabledWhileShown = true;
    // The watcher must run before the box is shown, since TimedDspErr holds this thread until the
    // box is gone. It looks for the caption of severity 1, string 13, every 10 ms, well within the
    // 300 ms the box stays up.
    std::thread watcher([&] {
        HWND box = nullptr;
        for (int i = 0; i < 500 && !box; ++i) {
            box = FindWindowA(nullptr, ResourceString(13).c_str());
            if (!box)
                Sleep(10);
        }
        if (!box)
            return;
        char buffer[256] = {};
        GetDlgItemTextA(box, 301, buffer, sizeof buffer);
        text = buffer;
        enabledWhileShown = IsWindowEnabled(m_enabled) != FALSE;
    });
    EXPECT_EQ(TimedDspErr(nullptr, -11, 1, 0, " now", 300), -11);
    // Joining first makes the watcher's two results readable here without a lock. If it found no
    // box they keep their initial values, and both checks below fail.
    watcher.join();
    EXPECT_EQ(text, ResourceString(11) + " now");
    EXPECT_FALSE(enabledWhileShown);
    EXPECT_TRUE(IsWindowEnabled(m_enabled));
    EXPECT_FALSE(IsWindowEnabled(m_disabled));
}

TEST_F(TimedBoxTest, OwnerThatWasDisabledStaysDisabled)
{
    // The owner is tried in both states, because it too must get back the state it had before the
    // box.
    EXPECT_EQ(TimedDspErr(m_disabled, -6, 2, 0, nullptr, 20), -6);
    EXPECT_FALSE(IsWindowEnabled(m_disabled));
    EXPECT_EQ(TimedDspErr(m_enabled, -6, 2, 0, nullptr, 20), -6);
    EXPECT_TRUE(IsWindowEnabled(m_enabled));
}

} // namespace
} // namespace vl::test
