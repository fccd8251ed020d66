// Label editing: begun by a slow second click on a selected label, ended by Enter or a loss
// of focus, cancelled by Esc, refused by the owner.
#include "ListViewFixture.h"

using namespace lvtest;

namespace {

// Virtual-key codes fit in one byte, so the cast loses nothing.
vl::automation::KeyStroke Key(UINT vk)
{
    return {static_cast<uint8_t>(vk), vl::automation::kNoModifiers};
}

} // namespace

TEST_F(ListViewTest, SlowSecondClickEditsTheLabelAndEnterOrEscEndsIt)
{
    // heard is the text that arrives with LVN_ENDLABELEDIT, and kept is the row's text afterwards.
    // Esc sends a null text, which the form records as "<null>", and the row stays "second".
    struct Case {
        UINT endKey;
        const char* heard;
        const char* kept;
    };
    const Case kCases[] = {
        {VK_RETURN, "renamed", "renamed"},
        {VK_ESCAPE, "<null>", "second"},
    };
    for (const Case& c : kCases) {
        MakeList(LVS_REPORT | LVS_EDITLABELS, {"first", "second"});
        AddColumn("Name", 150);
        ASSERT_TRUE(ClickRow(1).Ok());
        EXPECT_TRUE(Of(LVN_BEGINLABELEDITA).empty()) << "a first click only selects";
        ASSERT_TRUE(ClickRow(1).Ok());
        const std::vector<Note> begun = Of(LVN_BEGINLABELEDITA);
        // An assertion, because begun[0] is read below.
        ASSERT_EQ(begun.size(), 1u);
        const HWND edit = reinterpret_cast<HWND>(SendMessageA(m_list, LVM_GETEDITCONTROL, 0, 0));
        ASSERT_TRUE(edit);
        // The edit already exists while the owner is being asked, so an owner can adjust it from
        // inside LVN_BEGINLABELEDIT.
        EXPECT_EQ(begun[0].editDuring, edit);
        EXPECT_EQ(begun[0].item, 1);
        EXPECT_EQ(GetFocus(), edit);

        ASSERT_TRUE(m_target.TypeText(edit, "renamed").Ok());
        ASSERT_TRUE(m_target.PressKeys(edit, {Key(c.endKey)}).Ok());
        const std::vector<Note> ended = Of(LVN_ENDLABELEDITA);
        ASSERT_EQ(ended.size(), 1u) << c.heard;
        EXPECT_EQ(ended[0].text, c.heard);
        // The form answers LVN_ENDLABELEDIT with TRUE in both rounds, so the row keeps its old
        // text after Esc because of the null text, not because of a refusal.
        EXPECT_EQ(Text(1), c.kept);
        EXPECT_FALSE(IsWindow(edit));
        // The focus returns to the list, so keys work there again once the edit is gone.
        EXPECT_EQ(GetFocus(), m_list);
        DestroyWindow(m_list);
    }
}

TEST_F(ListViewTest, LosingTheFocusCommitsTheEdit)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS, {"first"});
    AddColumn("Name", 150);
    // A second window that can take the focus away from the label's edit.
    const HWND other = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_form, nullptr, nullptr, nullptr);
    // The message starts the edit on row 0 directly, without the two clicks, and returns the
    // edit's handle.
    const HWND edit = reinterpret_cast<HWND>(SendMessageA(m_list, LVM_EDITLABELA, 0, 0));
    ASSERT_TRUE(edit);
    SetWindowTextA(edit, "moved");
    SetFocus(other);
    // The checks below wait until the work set off by the focus change has been done.
    m_target.WaitIdle();
    ASSERT_EQ(Of(LVN_ENDLABELEDITA).size(), 1u);
    EXPECT_EQ(Of(LVN_ENDLABELEDITA)[0].text, "moved");
    EXPECT_EQ(Text(0), "moved");
    EXPECT_FALSE(SendMessageA(m_list, LVM_GETEDITCONTROL, 0, 0));
}

TEST_F(ListViewTest, NoEditWhenTheOwnerRefusesTheStyleLacksItOrTheClicksAreADoubleClick)
{
    struct Case {
        DWORD style;
        bool refuse;
        uint32_t secondClicks;
        size_t begun;
    };
    // A refusing owner is asked once and no edit stays open. Without LVS_EDITLABELS the owner is
    // not asked at all, and neither is it when the second click is a double click.
    const Case kCases[] = {
        {LVS_REPORT | LVS_EDITLABELS, true, 1, 1},
        {LVS_REPORT, false, 1, 0},
        {LVS_REPORT | LVS_EDITLABELS, false, 2, 0},
    };
    for (const Case& c : kCases) {
        MakeList(c.style, {"first"});
        AddColumn("Name", 150);
        // Set in each round, since MakeList clears the records but leaves the owner's answers as
        // they were.
        Owner::Get().refuseEdit = c.refuse;
        ASSERT_TRUE(ClickRow(0).Ok());
        ASSERT_TRUE(ClickRow(0, vl::automation::MouseButton::Left, vl::automation::RowPart::Label, c.secondClicks).Ok());
        EXPECT_EQ(Of(LVN_BEGINLABELEDITA).size(), c.begun) << c.style;
        EXPECT_FALSE(SendMessageA(m_list, LVM_GETEDITCONTROL, 0, 0));
        EXPECT_EQ(Of(NM_DBLCLK).size(), c.secondClicks == 2 ? 1u : 0u);
        DestroyWindow(m_list);
        // The next list starts without columns, so its first one has to be numbered 0 again.
        m_columns = 0;
    }
}
