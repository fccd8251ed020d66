// The up-down control: its range and position, the parent's say over each step, and the
// buddy it writes into.
#include "BarsTest.h"

#include "afx/afxcmn.h"
#include "user/controls/Control.h"

using test::Recorder;

namespace {

// The ids are distinct so that the edit and the spin button remain separate children of the one
// form.
constexpr int kEditId = 10150, kSpinId = 10223;
constexpr int kSpinWidth = 16;

// The edit is made in SetUp, but each test makes its own spin button, because the style under test
// has to be given at creation. The form's handlers append what they hear to m_heard as short
// strings in order of arrival, so one vector comparison checks the messages, their values and
// their order together. The handlers read m_edit, m_spin and m_refuse when a message comes, so a
// test may change them between steps.
class UpDown : public test::BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        m_edit = Child("Edit", "", WS_BORDER, 10, 10, 100, 24, kEditId);
        // The cast comes before the code is checked; that works because NMUPDOWN starts with its
        // NMHDR. The position and delta are read once the code is known to be UDN_DELTAPOS.
        Recorder::Get().On("Form", WM_NOTIFY, [this](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            if (change->hdr.code != UDN_DELTAPOS)
                return std::nullopt;
            m_heard.push_back("delta " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
            // A nonzero answer to UDN_DELTAPOS cancels the step, and 0 lets it go ahead.
            return m_refuse ? 1 : 0;
        });
        Recorder::Get().On("Form", WM_COMMAND, [this](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // The text is read while EN_CHANGE is being handled, so the entry shows what the edit
            // holds at that moment.
            if (HIWORD(wParam) == EN_CHANGE)
                m_heard.push_back("change " + vl::user::controls::TextOf(m_edit));
            return 0;
        });
        // The scroll code is in the low word and the position in the high word. The position goes
        // through short so that a negative one keeps its sign.
        Recorder::Get().On("Form", WM_VSCROLL, [this](HWND, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            EXPECT_EQ(reinterpret_cast<HWND>(lParam), m_spin);
            m_heard.push_back("vscroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(static_cast<short>(HIWORD(wParam))));
            return 0;
        });
    }

    // Overwrites m_spin without destroying the control it named, so a test that needs a second
    // spin button destroys the first one beforehand. Both would otherwise share the edit as their
    // buddy.
    HWND MakeSpin(DWORD style)
    {
        m_spin = Child(UPDOWN_CLASSA, "", style, 0, 0, kSpinWidth, 20, kSpinId);
        SendMessageA(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit), 0);
        return m_spin;
    }

    // Drops the high word, which carries the error flag, and sign-extends the low one. Tests that
    // care about the flag send UDM_GETPOS themselves.
    int Pos() { return static_cast<short>(LOWORD(SendMessageA(m_spin, UDM_GETPOS, 0, 0))); }

    HWND m_edit = nullptr;
    HWND m_spin = nullptr;
    bool m_refuse = false;
    std::vector<std::string> m_heard;
};

TEST_F(UpDown, PositionStaysInTheRangeWhicheverWayItRuns)
{
    MakeSpin(0);
    // The low word is the upper end and the high word the lower end, so MAKELONG(0, 100) means
    // lower 100 and upper 0.
    EXPECT_EQ(SendMessageA(m_spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100)) << "the default runs from 100 to 0";
    SendMessageA(m_spin, UDM_SETRANGE, 0, MAKELONG(255, 0));
    EXPECT_EQ(SendMessageA(m_spin, UDM_GETRANGE, 0, 0), MAKELONG(255, 0));
    struct Case { int set; int stored; };
    // 300 is cut to 255. -5 travels as the word 0xFFFB, is taken as a signed value and is raised
    // to 0.
    const Case cases[] = {{3, 3}, {300, 255}, {-5, 0}, {255, 255}};
    int previous = 0;
    for (const Case& c : cases) {
        // UDM_SETPOS returns the position it replaces, so each call also checks what the case
        // before it stored: the call with -5 returns 255, not 300.
        EXPECT_EQ(SendMessageA(m_spin, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(c.set), 0)), previous) << c.set;
        EXPECT_EQ(Pos(), c.stored) << c.set;
        previous = c.stored;
    }
    // A narrower range pulls the position in.
    SendMessageA(m_spin, UDM_SETRANGE, 0, MAKELONG(10, 0));
    // The last case left the position at 255, which the new range of 0 to 10 brings down to 10.
    EXPECT_EQ(Pos(), 10);
}

TEST_F(UpDown, UpStepsTowardsTheUpperEndAndStopsOrWrapsThere)
{
    struct Case { DWORD style; int lower, upper, start; UINT key; int delta, end; };
    // Up moves towards the upper end, whatever its value: with lower 100 and upper 0 it takes 50
    // to 49, a delta of -1. At 10 in a range of 0 to 10 the parent is still told of a delta of 1,
    // but the position stays at 10, or goes round to 0 with UDS_WRAP.
    const Case cases[] = {
        {0, 0, 255, 3, VK_UP, 1, 4},
        {0, 0, 255, 3, VK_DOWN, -1, 2},
        {0, 100, 0, 50, VK_UP, -1, 49},  // the default direction: up lowers the number
        {0, 0, 10, 10, VK_UP, 1, 10},
        {UDS_WRAP, 0, 10, 10, VK_UP, 1, 0},
        {UDS_WRAP, 0, 10, 0, VK_DOWN, -1, 10},
    };
    for (const Case& c : cases) {
        // UDS_ARROWKEYS is what makes the control act on the WM_KEYDOWN sent to it below.
        MakeSpin(UDS_ARROWKEYS | c.style);
        SendMessageA(m_spin, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(c.upper), static_cast<WORD>(c.lower)));
        SendMessageA(m_spin, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(c.start), 0));
        // Cleared after the set-up messages, so that the first entry belongs to the key.
        m_heard.clear();
        SendMessageA(m_spin, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(Pos(), c.end) << c.lower << ".." << c.upper << " from " << c.start;
        // Stops the test before m_heard[0] is read from an empty vector.
        ASSERT_FALSE(m_heard.empty());
        EXPECT_EQ(m_heard[0], "delta " + std::to_string(c.start) + " " + std::to_string(c.delta));
        DestroyWindow(m_spin);
    }
}

// The values page: an edit with a spin button as its buddy, range 0 to 255.
TEST_F(UpDown, ClickingAnArrowAsksTheParentThenWritesTheBuddyAndTellsTheParent)
{
    MakeSpin(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS);
    SendMessageA(m_spin, UDM_SETRANGE, 0, MAKELONG(255, 0));
    SendMessageA(m_spin, UDM_SETPOS, 0, MAKELONG(3, 0));
    EXPECT_EQ(vl::user::controls::TextOf(m_edit), "3");
    // A position set by message writes the buddy, but it neither asks the parent first nor sends
    // WM_VSCROLL; those belong to steps the user makes.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"change 3"}));

    m_heard.clear();
    vl::automation::ClickArgs up;
    // The control is as tall as the edit, 24, so y = 4 falls in the upper half, on the up arrow.
    up.point = vl::automation::Point{kSpinWidth / 2, 4};
    ASSERT_TRUE(m_target.Click(m_spin, up).Ok());
    // The question comes first, with the old position 3, then the buddy's new text, then
    // WM_VSCROLL twice with the new position: 4 is SB_THUMBPOSITION and 8 is SB_ENDSCROLL.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"delta 3 1", "change 4", "vscroll 4 4", "vscroll 8 4"}));

    // The parent refuses: nothing changes and nothing is written.
    m_refuse = true;
    m_heard.clear();
    ASSERT_TRUE(m_target.Click(m_spin, up).Ok());
    // The end of the scroll is still reported after a refusal, with the position unchanged at 4.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"delta 4 1", "vscroll 8 4"}));
    EXPECT_EQ(vl::user::controls::TextOf(m_edit), "4");
    m_refuse = false;

    // The user's own number counts: typed into the buddy, stepped from by its Up key.
    ASSERT_TRUE(m_target.SetText(m_edit, "250").Ok());
    vl::automation::KeyStroke key;
    key.virtualKey = VK_UP;
    // Five steps take 250 to 255 and the other three stay there. Had the control gone on from its
    // own 4, eight steps would have ended at 12.
    ASSERT_TRUE(m_target.PressKeys(m_edit, std::vector<vl::automation::KeyStroke>(8, key)).Ok());
    EXPECT_EQ(vl::user::controls::TextOf(m_edit), "255");
    EXPECT_EQ(Pos(), 255);
}

TEST_F(UpDown, AlignedRightItTakesItsRoomFromTheBuddy)
{
    MakeSpin(UDS_ALIGNRIGHT);
    RECT edit{}, spin{};
    GetWindowRect(m_edit, &edit);
    GetWindowRect(m_spin, &spin);
    // The edit shrinks from 100 to 84 and the spin button fills the 16 given up, so the pair
    // covers the edit's old width. Both rectangles are in screen coordinates and can be compared
    // directly.
    EXPECT_EQ(edit.right - edit.left, 100 - kSpinWidth);
    EXPECT_EQ(spin.left, edit.right);
    EXPECT_EQ(spin.right - spin.left, kSpinWidth);
    EXPECT_EQ(spin.top, edit.top);
    EXPECT_EQ(spin.bottom, edit.bottom);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(m_spin, UDM_GETBUDDY, 0, 0)), m_edit);
}

TEST_F(UpDown, TheBuddysTextIsReadBackAndABadOneReported)
{
    MakeSpin(UDS_SETBUDDYINT);
    SendMessageA(m_spin, UDM_SETRANGE, 0, MAKELONG(2000, 0));
    SendMessageA(m_spin, UDM_SETPOS, 0, MAKELONG(1024, 0));
    // Thousands are grouped unless UDS_NOTHOUSANDS is given, as the second control below shows.
    EXPECT_EQ(vl::user::controls::TextOf(m_edit), "1,024");
    struct Case { const char* text; int pos; bool bad; };
    // The order matters: "1,500" sets the position that the four bad texts after it fall back to.
    // 3000 is a number but lies outside 0 to 2000, so it is reported as bad and not cut to 2000.
    const Case cases[] = {{"12", 12, false}, {"1,500", 1500, false}, {"abc", 1500, true}, {"", 1500, true},
                          {"3000", 1500, true}, {"7x", 1500, true}};
    for (const Case& c : cases) {
        SetWindowTextA(m_edit, c.text);
        const LRESULT result = SendMessageA(m_spin, UDM_GETPOS, 0, 0);
        EXPECT_EQ(static_cast<short>(LOWORD(result)), c.pos) << c.text;
        // A nonzero high word marks a text that could not be taken as a position.
        EXPECT_EQ(HIWORD(result) != 0, c.bad) << c.text;
    }
    DestroyWindow(m_spin);
    MakeSpin(UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
    SendMessageA(m_spin, UDM_SETRANGE, 0, MAKELONG(2000, 0));
    SendMessageA(m_spin, UDM_SETPOS, 0, MAKELONG(1024, 0));
    EXPECT_EQ(vl::user::controls::TextOf(m_edit), "1024");
}

TEST_F(UpDown, TheFrameworksSpinButtonDrivesTheControl)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(0, 0, kSpinWidth, 20),
                            CWnd::FromHandle(m_form), kSpinId));
    // The WM_VSCROLL handler compares the sender with m_spin, so the fixture has to know this
    // window too.
    m_spin = spin.m_hWnd;
    spin.SetBuddy(CWnd::FromHandle(m_edit));
    // The lower end comes first here, the reverse of the word order in UDM_SETRANGE.
    spin.SetRange(0, 255);
    EXPECT_EQ(spin.SetPos(7), 0);
    EXPECT_EQ(vl::user::controls::TextOf(m_edit), "7");
    // GetPos hands back the error flag in the high word as well, so equality with 7 also shows
    // that the flag is clear. The "x" written below sets it.
    EXPECT_EQ(spin.GetPos(), 7);
    // Starting from -1 shows that GetRange really writes both values, 0 included.
    int lower = -1, upper = -1;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 255);
    EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), m_edit);
    SetWindowTextA(m_edit, "x");
    EXPECT_NE(HIWORD(spin.GetPos()), 0);
    spin.DestroyWindow();
}

} // namespace
