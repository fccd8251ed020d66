// Selection by the mouse, the keyboard and requests, and the order in which the owner hears
// of it.
#include "ListViewFixture.h"

#include "user/Input.h"

using namespace lvtest;
using vl::automation::MouseButton;

namespace {

// Keeps just the fields that tell a state change, and the defaulted comparison lets whole
// sequences be compared in one expectation.
struct Change {
    int item;
    UINT oldState, newState;
    bool operator==(const Change&) const = default;
};

// Filters by code but keeps the order of arrival, so clicks and other notes in between do not
// disturb the comparison.
std::vector<Change> Changes()
{
    std::vector<Change> out;
    for (const Note& n : Owner::Get().notes) {
        if (n.code == LVN_ITEMCHANGED)
            out.push_back({n.item, n.oldState, n.newState});
    }
    return out;
}

POINT LabelCentre(HWND list, int row)
{
    RECT r{};
    // LVM_GETITEMRECT reads from left which part of the row is wanted and then overwrites it with
    // the result, so this has to be set before the call.
    r.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The rectangle is in the list's client coordinates, while the injected mouse works on the
    // screen.
    ClientToScreen(list, &p);
    return p;
}

} // namespace

TEST_F(ListViewTest, ClickDeselectsThenSelectsThenMovesFocusOnPressAndReportsClickOnRelease)
{
    MakeList(LVS_REPORT, {"a", "b", "c"});
    AddColumn("Name", 100);
    // The starting state makes each step visible: row 0 is selected and focused, row 2 is
    // selected, and row 1, the one to be clicked, is neither.
    SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetState(2, LVIS_SELECTED, LVIS_SELECTED);
    Owner::Get().notes.clear();

    const POINT at = LabelCentre(m_list, 1);
    vl::user::InjectMouse(WM_MOUSEMOVE, at);
    // Press and release are injected separately, so that what is heard can be checked between
    // them.
    vl::user::InjectMouse(WM_LBUTTONDOWN, at);
    m_target.WaitIdle();
    // Rows 0 and 2 lose their selection, row 1 gains it, and then the focus leaves row 0 and
    // reaches row 1. Rows 0 and 1 appear twice, since selection and focus are reported as separate
    // changes.
    const std::vector<Change> expected = {
        {0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED},
        {2, LVIS_SELECTED, 0},
        {1, 0, LVIS_SELECTED},
        {0, LVIS_FOCUSED, 0},
        {1, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED},
    };
    EXPECT_EQ(Changes(), expected);
    EXPECT_TRUE(Of(NM_CLICK).empty());

    vl::user::InjectMouse(WM_LBUTTONUP, at);
    m_target.WaitIdle();
    ASSERT_EQ(Of(NM_CLICK).size(), 1u);
    EXPECT_EQ(Of(NM_CLICK)[0].item, 1);
    EXPECT_EQ(Owner::Get().notes.back().code, NM_CLICK);
    EXPECT_EQ(SendMessageA(m_list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // A start of -1 searches from the first row on.
    EXPECT_EQ(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
}

TEST_F(ListViewTest, SetItemStateForEveryRowSendsOneNotificationNamingNoRow)
{
    MakeList(LVS_REPORT, {"a", "b", "c"});
    SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    // Three rows change, but one notification stands for them all, with -1 for the row.
    EXPECT_EQ(Changes(), (std::vector<Change>{{-1, 0, LVIS_SELECTED}}));
    EXPECT_EQ(SendMessageA(m_list, LVM_GETSELECTEDCOUNT, 0, 0), 3);

    Owner::Get().notes.clear();
    SetState(-1, 0, LVIS_SELECTED);
    // The old state is given as 0 although all three rows were selected, so an owner cannot learn
    // from this notification what was cleared.
    EXPECT_EQ(Changes(), (std::vector<Change>{{-1, 0, 0}}));
    EXPECT_EQ(SendMessageA(m_list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, SingleSelectionRequestDeselectsTheOthersFirstAndCarriesStateImageBits)
{
    MakeList(LVS_REPORT | LVS_SINGLESEL, {"a", "b"});
    // State image 1 is the bit 0x1000, and the mask has to cover the state image bits for it to be
    // stored beside the selection.
    SetState(0, LVIS_SELECTED | INDEXTOSTATEIMAGEMASK(1), LVIS_SELECTED | LVIS_STATEIMAGEMASK);
    Owner::Get().notes.clear();
    SetState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting row 1 first takes row 0 from 0x1002 to 0x1000: the selection goes, the state image
    // stays, and both values carry it.
    const std::vector<Change> expected = {
        {0, LVIS_SELECTED | INDEXTOSTATEIMAGEMASK(1), INDEXTOSTATEIMAGEMASK(1)},
        {1, 0, LVIS_SELECTED},
    };
    EXPECT_EQ(Changes(), expected);
    // An unchanged state says nothing.
    Owner::Get().notes.clear();
    SetState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(ListViewTest, RightClickSelectsTheRowBeforeTheContextMenu)
{
    MakeList(LVS_REPORT, {"a", "b"});
    AddColumn("Name", 100);
    ASSERT_TRUE(ClickRow(1, MouseButton::Right).Ok());
    const std::vector<UINT>& order = Owner::Get().order;
    // The two changes are the selection and the focus reaching row 1; no other row was selected or
    // focused before. The test reads order because WM_CONTEXTMENU is not kept in notes.
    const std::vector<UINT> expected = {LVN_ITEMCHANGED, LVN_ITEMCHANGED, NM_RCLICK, WM_CONTEXTMENU};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(SendMessageA(m_list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), LVIS_SELECTED);
}

TEST_F(ListViewTest, KeysReachTheOwnerAndArrowsMoveTheSelection)
{
    MakeList(LVS_REPORT, {"a", "b", "c"});
    AddColumn("Name", 100);
    ASSERT_TRUE(ClickRow(0).Ok());
    // Drops what the click reported, leaving the keys' own notifications.
    Owner::Get().notes.clear();
    const auto key = [](UINT vk, vl::automation::KeyModifiers mods) { return vl::automation::KeyStroke{static_cast<uint8_t>(vk), mods}; };
    ASSERT_TRUE(m_target.PressKeys(m_list, {key(VK_DOWN, vl::automation::kNoModifiers), key(VK_RETURN, vl::automation::kAlt),
                                           key(VK_DELETE, vl::automation::kNoModifiers)})
                    .Ok());
    std::vector<int> keys;
    for (const Note& n : Of(LVN_KEYDOWN))
        keys.push_back(n.item);
    EXPECT_EQ(keys, (std::vector<int>{VK_DOWN, VK_RETURN, VK_DELETE}));
    // Down moved the selection from row 0 to row 1. Delete is reported like the others, but the
    // list removes nothing by itself.
    EXPECT_EQ(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
}

TEST_F(ListViewTest, PressAndMoveBeginsADragInsteadOfAClick)
{
    MakeList(LVS_REPORT, {"a", "b"});
    AddColumn("Name", 100);
    for (const bool right : {false, true}) {
        Owner::Get().notes.clear();
        const POINT at = LabelCentre(m_list, 0);
        vl::user::InjectMouse(WM_MOUSEMOVE, at);
        vl::user::InjectMouse(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, at);
        // Moving 20 pixels each way with the button held goes well past the usual drag distance of
        // a few pixels.
        vl::user::InjectMouse(WM_MOUSEMOVE, {at.x + 20, at.y + 20});
        vl::user::InjectMouse(right ? WM_RBUTTONUP : WM_LBUTTONUP, {at.x + 20, at.y + 20});
        m_target.WaitIdle();
        const std::vector<Note> drags = Of(right ? LVN_BEGINRDRAG : LVN_BEGINDRAG);
        ASSERT_EQ(drags.size(), 1u) << right;
        EXPECT_EQ(drags[0].item, 0);
        // Once a drag has begun, the release no longer counts as a click.
        EXPECT_TRUE(Of(right ? NM_RCLICK : NM_CLICK).empty());
    }
}

TEST_F(ListViewTest, HeaderClickNamesTheColumnUnlessHeadersDoNotSort)
{
    for (const DWORD style : {static_cast<DWORD>(LVS_REPORT), static_cast<DWORD>(LVS_REPORT | LVS_NOSORTHEADER)}) {
        MakeList(style, {"a"});
        // Each round has a new list, whose columns are numbered from 0 again.
        m_columns = 0;
        AddColumn("Name", 100);
        AddColumn("Size", 80);
        vl::automation::ClickArgs click;
        // The columns cover 0 to 100 and 100 to 180, so x = 130 lies in "Size", index 1, and y = 5
        // is in the header above the rows.
        click.point = vl::automation::Point{130, 5};
        ASSERT_TRUE(m_target.Click(m_list, click).Ok());
        const std::vector<Note> clicks = Of(LVN_COLUMNCLICK);
        if (style & LVS_NOSORTHEADER) {
            EXPECT_TRUE(clicks.empty());
        } else {
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].subItem, 1);
        }
        DestroyWindow(m_list);
    }
}
