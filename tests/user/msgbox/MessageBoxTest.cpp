// Message boxes: each button set and its Esc answer, the default button, icons, long text,
// the owner rules, Help, and the record and answerer automation relies on.
#include "user/support/WindowTest.h"

#include "user/ModalSeams.h"

#include <string>

namespace test {
namespace {

using vl::user::MessageBoxRecord;

// MessageBoxA blocks until the box is answered, so a test installs its answer first. The answerer
// runs while the box is up, looks at it and posts a button press, which the box's own loop then
// takes.
class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Records outlast the box they describe, so those of an earlier test would spoil the
        // counts.
        vl::user::ClearMessageBoxRecords();
    }
    void TearDown() override
    {
        // The answerer holds references to locals of the test body, which are gone by now, so it
        // must not be called again.
        vl::user::SetModalAnswerer({});
        WindowTest::TearDown();
    }
    // Runs `look` on each box as it shows; it answers.
    void Answer(std::function<void(HWND)> look)
    {
        // `look` is copied into the answerer, but what it captured by reference must live until
        // MessageBoxA returns. The tests keep both in the same scope.
        vl::user::SetModalAnswerer([look](const vl::user::ModalShown& shown) { look(shown.window); });
    }
    // Posted and not sent, so the box handles it in its loop after the answerer has returned.
    static void Press(HWND box, int id) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void Escape(HWND box)
    {
        // The key goes to the focused control, where a real key press would arrive, and not
        // straight to the box.
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(box, WM_NULL, 0, 0);
    }
    static std::string Text(HWND w)
    {
        // Zeroed, so a window without text gives an empty string; text past 255 characters is cut.
        char buffer[256] = {};
        GetWindowTextA(w, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(MessageBoxTest, EachButtonSetShowsItsButtonsAndEscAnswersCancelOrOkOnly)
{
    struct Case {
        UINT type;
        std::vector<std::pair<int, const char*>> buttons;
        int escape;  // 0: Esc and the close box leave the box open
    };
    const Case cases[] = {
        {MB_OK, {{IDOK, "OK"}}, IDOK},
        {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, 0},
        {MB_YESNOCANCEL, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, IDCANCEL},
        {MB_YESNO, {{IDYES, "&Yes"}, {IDNO, "&No"}}, 0},
        {MB_RETRYCANCEL, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, IDCANCEL},
        {MB_OK | MB_HELP, {{IDOK, "OK"}, {IDHELP, "Help"}}, IDOK},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::string>> shown;
        bool stillOpen = false;
        Answer([&](HWND box) {
            char cls[32] = {};
            GetClassNameA(box, cls, sizeof cls);
            EXPECT_STREQ(cls, WC_DIALOG);
            for (const auto& [id, text] : c.buttons) {
                // A missing button is simply left out, and the comparison with the expected list
                // then fails.
                if (HWND b = GetDlgItem(box, id))
                    shown.emplace_back(id, Text(b));
            }
            Escape(box);
            // Sent, so the close is tried at once, while the posted Esc waits for Pump. A set with
            // neither Cancel nor a lone OK has to withstand both.
            SendMessageA(box, WM_CLOSE, 0, 0);
            Pump();
            stillOpen = IsWindowVisible(box) != FALSE;
            // Ends a box that is still open. Help would not close it, so with Help as the last
            // button the first one, OK, is pressed instead.
            Press(box, c.buttons.back().first == IDHELP ? c.buttons.front().first : c.buttons.back().first);
        });
        const int result = MessageBoxA(nullptr, "Text", "Caption", c.type);
        // Turns the literals into std::string, so that the texts are compared by content and not
        // by address.
        std::vector<std::pair<int, std::string>> expected(c.buttons.begin(), c.buttons.end());
        EXPECT_EQ(shown, expected) << c.type;
        EXPECT_EQ(stillOpen, c.escape == 0) << c.type;
        // With no Esc answer, the result is just the button pressed by the test to get out, so it
        // is not checked.
        if (c.escape) {
            EXPECT_EQ(result, c.escape) << c.type;
        }
    }
}

TEST_F(MessageBoxTest, DefaultButtonFlagChoosesTheDefaultAndTheFirstFocus)
{
    struct Case {
        UINT type;
        int id;
    };
    // The flag counts buttons from the left. With Help added, Yes, No, Cancel and Help make four,
    // so MB_DEFBUTTON4 reaches Help.
    const Case cases[] = {
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNOCANCEL | MB_HELP | MB_DEFBUTTON4, IDHELP},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // past the last button: the first
    };
    for (const Case& c : cases) {
        LRESULT def = 0;
        int focused = 0;
        Answer([&](HWND box) {
            // The reply holds the button id in the low word and DC_HASDEFID in the high word,
            // which is why it is compared with a MAKELRESULT value.
            def = SendMessageA(box, DM_GETDEFID, 0, 0);
            focused = GetDlgCtrlID(GetFocus());
            // Enter presses the default button; Help leaves the box open for the Cancel after it.
            PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
            // Queued behind Enter. If Enter closes the box, this comes too late to change the
            // result.
            Press(box, IDCANCEL);
        });
        const int result = MessageBoxA(nullptr, "Text", nullptr, c.type);
        EXPECT_EQ(def, MAKELRESULT(c.id, DC_HASDEFID)) << c.type;
        EXPECT_EQ(focused, c.id) << c.type;
        EXPECT_EQ(result, c.id == IDHELP ? IDCANCEL : c.id) << c.type;
    }
}

TEST_F(MessageBoxTest, IconStylesShowAnIconBesideTheTextAndNoneShowsNone)
{
    // The trailing 0L is the case without an icon; its type matches the other constants, which the
    // braced list needs.
    for (UINT icon : {MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK, 0L}) {
        HICON shown = nullptr;
        RECT iconRect{}, textRect{};
        Answer([&](HWND box) {
            // Without an icon style this control does not exist, and `shown` stays null.
            if (HWND i = GetDlgItem(box, 0x14)) {
                shown = reinterpret_cast<HICON>(SendMessageA(i, STM_GETICON, 0, 0));
                GetWindowRect(i, &iconRect);
            }
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                // The text has id -1, whose low word is 0xFFFF. That id marks a control nobody
                // looks up by number, so the children are walked instead.
                if (LOWORD(GetDlgCtrlID(c)) == 0xFFFF)
                    GetWindowRect(c, &textRect);
            }
            Press(box, IDOK);
        });
        EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", MB_OK | icon), IDOK);
        EXPECT_EQ(shown != nullptr, icon != 0) << icon;
        if (icon) {
            // The icon must end at or before the left edge of the text, so the two cannot overlap.
            EXPECT_LE(iconRect.right, textRect.left) << icon;
        }
        // The records are cleared at the end of every round, so there is exactly one here; the
        // assertion also guards the index below.
        ASSERT_EQ(vl::user::MessageBoxRecords().size(), 1u);
        EXPECT_EQ(vl::user::MessageBoxRecords()[0].icon, icon);
        vl::user::ClearMessageBoxRecords();
    }
}

TEST_F(MessageBoxTest, LongTextWrapsIntoATallerBoxThatStaysOnTheScreen)
{
    // Shows a box with the text and returns its rectangle in screen coordinates. It is read inside
    // the answerer, because the window is gone once MessageBoxA returns.
    auto sizeFor = [&](const std::string& text) {
        RECT r{};
        Answer([&](HWND box) {
            GetWindowRect(box, &r);
            Press(box, IDOK);
        });
        MessageBoxA(nullptr, text.c_str(), "Caption", MB_OK);
        return r;
    };
    const RECT small = sizeFor("Short text.");
    std::string longText;
    // Builds 3090 characters: 10 words of 6 with their space, 90 of 7 and 300 of 8. On one line
    // that would be far wider than a screen.
    for (int i = 0; i < 400; ++i)
        longText += "word" + std::to_string(i) + " ";
    const RECT big = sizeFor(longText);
    EXPECT_GT(big.bottom - big.top, small.bottom - small.top);
    EXPECT_LE(big.right - big.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(big.left, 0);
    EXPECT_GE(big.top, 0);
    EXPECT_LE(big.right, GetSystemMetrics(SM_CXSCREEN));
}

// Adds a top-level owner with a focused child, and a second top-level window that has nothing to
// do with them, to show how far disabling reaches.
class OwnedMessageBoxTest : public MessageBoxTest {
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        owner = MakeWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 100, 100, 400, 300);
        child = MakeWindow("Child", WS_CHILD | WS_VISIBLE, owner, 10, 10, 50, 20);
        other = MakeWindow("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 100, 100);
        // Gives the tests a place to which the focus must return after the box closes.
        SetFocus(child);
    }
    HWND owner = nullptr, child = nullptr, other = nullptr;
};

TEST_F(OwnedMessageBoxTest, AChildOwnerMeansItsTopLevelWindowWhichIsDisabledThenEnabledWithTheFocusBack)
{
    // Each flag starts as the opposite of what is expected, so the test also fails if the answerer
    // never runs.
    BOOL ownerEnabled = TRUE, otherEnabled = FALSE;
    HWND boxOwner = nullptr;
    POINT centre{}, ownerCentre{};
    Answer([&](HWND box) {
        // Read while the box is up, since the owner is enabled again before MessageBoxA returns.
        ownerEnabled = IsWindowEnabled(owner);
        otherEnabled = IsWindowEnabled(other);
        boxOwner = GetWindow(box, GW_OWNER);
        RECT b, o;
        GetWindowRect(box, &b);
        GetWindowRect(owner, &o);
        centre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        // The owner spans 100 to 500 across and 100 to 400 down, so its centre is (300, 250).
        // Halving odd sums loses half a pixel, hence the tolerance of 1 below.
        ownerCentre = {(o.left + o.right) / 2, (o.top + o.bottom) / 2};
        PostMessageA(child, WM_USER, 0, 0);
        Press(box, IDOK);
    });
    EXPECT_EQ(MessageBoxA(child, "Text", "Caption", MB_OK), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(otherEnabled);
    EXPECT_EQ(boxOwner, owner);
    EXPECT_NEAR(centre.x, ownerCentre.x, 1);
    EXPECT_NEAR(centre.y, ownerCentre.y, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), child);
    ASSERT_EQ(vl::user::MessageBoxRecords().size(), 1u);
    // The record names the top-level window, not the child that was passed in.
    EXPECT_EQ(vl::user::MessageBoxRecords()[0].owner, owner);
}

TEST_F(OwnedMessageBoxTest, TaskModalWithoutOwnerDisablesEveryTopLevelWindowOfTheThread)
{
    BOOL ownerEnabled = TRUE, otherEnabled = TRUE, boxEnabled = FALSE;
    Answer([&](HWND box) {
        ownerEnabled = IsWindowEnabled(owner);
        otherEnabled = IsWindowEnabled(other);
        // The box is a top-level window of the same thread as well, and must be left out of the
        // disabling or nobody could answer it.
        boxEnabled = IsWindowEnabled(box);
        Press(box, IDOK);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(boxEnabled);
    // Both windows were enabled before, so both have to come back, and the focus returns although
    // no owner was named.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(OwnedMessageBoxTest, HelpSendsWmHelpToTheOwnerAndLeavesTheBoxOpen)
{
    int helps = 0;
    HELPINFO seen{};
    Recorder::Get().On("Owner", WM_HELP, [&](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        ++helps;
        // Copied, because the structure behind lParam can be relied on only while the message is
        // handled.
        seen = *reinterpret_cast<const HELPINFO*>(l);
        return TRUE;
    });
    BOOL openAfterHelp = FALSE;
    HWND shownBox = nullptr;
    Answer([&](HWND box) {
        shownBox = box;
        // Sent, so Help has been dealt with completely before the next line looks whether the box
        // is still there.
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
        openAfterHelp = IsWindowVisible(box);
        Press(box, IDNO);
    });
    // The child is passed as owner, yet the help message is expected at its top-level window.
    EXPECT_EQ(MessageBoxA(child, "Text", "Caption", MB_YESNO | MB_HELP), IDNO);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(seen.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(seen.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(seen.hItemHandle, shownBox);
    EXPECT_TRUE(openAfterHelp);
}

TEST_F(MessageBoxTest, RecordsWhatWasShownAndTheAnswerAndNullCaptionIsError)
{
    Answer([](HWND box) { Press(box, IDRETRY); });
    EXPECT_EQ(MessageBoxA(nullptr, "Disk not ready.", nullptr, MB_RETRYCANCEL | MB_ICONEXCLAMATION), IDRETRY);
    // The record is complete, answer included, by the time MessageBoxA has returned.
    const std::vector<MessageBoxRecord> records = vl::user::MessageBoxRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Error");
    EXPECT_EQ(records[0].text, "Disk not ready.");
    EXPECT_EQ(records[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    // Listed in the order the buttons appear in the box.
    EXPECT_EQ(records[0].buttons, (std::vector<int>{IDRETRY, IDCANCEL}));
    EXPECT_EQ(records[0].answer, IDRETRY);
    EXPECT_EQ(records[0].owner, nullptr);
    // No dialog with that caption may be left once the box is answered.
    EXPECT_EQ(FindWindowA(WC_DIALOG, "Error"), nullptr);
}

TEST_F(MessageBoxTest, ATimerOnTheVirtualClockCanAnswerWithoutTheAnswerer)
{
    HWND host = MakeWindow("Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetTimer(host, 7, 100, [](HWND h, UINT, UINT_PTR id, DWORD) {
        // Killed first, so the timer presses the button only once.
        KillTimer(h, id);
        // The timer procedure is not told about the box, so it finds it by class and caption.
        Press(FindWindowA(WC_DIALOG, "Timed"), IDYES);
    });
    // The timer becomes due before the box exists, but is delivered only when messages are
    // fetched. The box's own loop does that, and by then FindWindowA can find the box.
    vl::user::AdvanceVirtualClock(100);
    EXPECT_EQ(MessageBoxA(host, "Go on?", "Timed", MB_YESNO), IDYES);
}

TEST_F(MessageBoxTest, BadTypesAndOwnersFailWithTheirErrors)
{
    struct Case {
        HWND owner;
        UINT type;
        DWORD error;
    };
    // Each bad type goes just past a valid range: 6 follows MB_RETRYCANCEL, 0x50 follows
    // MB_ICONASTERISK at 0x40, and 0x400 follows MB_DEFBUTTON4 at 0x300. The fourth combines two
    // modal styles that exclude each other.
    const Case cases[] = {
        {nullptr, 6, ERROR_INVALID_MSGBOX_STYLE},
        {nullptr, MB_OK | 0x50, ERROR_INVALID_MSGBOX_STYLE},
        {nullptr, MB_OK | 0x400, ERROR_INVALID_MSGBOX_STYLE},
        {nullptr, MB_SYSTEMMODAL | MB_TASKMODAL, ERROR_INVALID_MSGBOX_STYLE},
        {reinterpret_cast<HWND>(0x7777), MB_OK, ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const Case& c : cases) {
        // Several cases expect the same error, so it is reset to keep one case from passing on the
        // code left by another.
        SetLastError(0);
        EXPECT_EQ(MessageBoxA(c.owner, "Text", "Caption", c.type), 0) << c.type;
        EXPECT_EQ(GetLastError(), c.error) << c.type;
    }
    // A refused call shows no box, so it leaves no record either.
    EXPECT_TRUE(vl::user::MessageBoxRecords().empty());
}

} // namespace
} // namespace test
