// The four views: rows laid out, hit and shown in each, texts asked of the owner, sorting by
// the owner's comparison, state images, and style changes made after creation.
#include "ListViewFixture.h"

#include "automation/WindowDump.h"

using namespace lvtest;

namespace {

// Paints one square per colour side by side into a single strip, which the image list then cuts up
// by its own width. Two colours at size 16 give a 32 by 16 bitmap and images 0 and 1, in the order
// of the colours.
HIMAGELIST SolidImages(int size, std::initializer_list<COLORREF> colours)
{
    HIMAGELIST list = ImageList_Create(size, size, ILC_MASK, 4, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateBitmap(size * static_cast<int>(colours.size()), size, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    int x = 0;
    for (COLORREF colour : colours) {
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT r{x, 0, x + size, size};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        x += size;
    }
    // The strip must leave this DC before it goes to the image list, since a bitmap can be
    // selected into one DC at a time and ImageList_Add has to draw from it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_Add(list, strip, nullptr);
    // ImageList_Add has copied the pixels, so the strip can go while the list lives on with the
    // caller.
    DeleteObject(strip);
    return list;
}

// Gets the two rows' lParams, not their indexes. A negative result puts the first row earlier: a =
// 2 and b = 0 give -2, so the larger param comes first. The third argument is the wParam of
// LVM_SORTITEMS handed through, hence the check for 77.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sortValue)
{
    EXPECT_EQ(sortValue, 77);
    return static_cast<int>(b - a);
}

} // namespace

TEST_F(ListViewTest, ReportViewShowsCallbackTextsAndSortsByTheOwnersComparison)
{
    MakeList(LVS_REPORT, {});
    AddColumn("Name", 120);
    AddColumn("Size", 80);
    for (int n = 0; n < 3; ++n) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = n;
        // No text is stored for the row. The control has to ask its owner whenever it needs one,
        // with the lParam telling the owner which row is meant even after a sort has moved it.
        item.pszText = LPSTR_TEXTCALLBACK;
        item.lParam = n;
        SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // The same structure serves for the second column: LVM_SETITEMTEXTA takes the row from
        // wParam and the column from iSubItem, and pszText still holds the callback marker.
        item.iSubItem = 1;
        SendMessageA(m_list, LVM_SETITEMTEXTA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
    }
    // Texts by lParam * 10 + sub-item; row 2's size is left unanswered and shows empty.
    Owner::Get().texts = {{0, "alpha"}, {1, "1 KB"}, {10, "beta"}, {11, "2 KB"}, {20, "gamma"}};
    const std::vector<std::string> shown = {
        "ListViewForm #0 \"Items\" focused",
        "  SysListView32 #300 \"\"",
        "    row 0 \"alpha\" \"1 KB\"",
        "    row 1 \"beta\" \"2 KB\"",
        "    row 2 \"gamma\" \"\"",
    };
    EXPECT_EQ(vl::automation::DumpWindowTree(m_target, m_form, false), shown);

    // The sort value 77 has to match the one the comparison expects. Afterwards the rows hold the
    // lParams 2, 1, 0, so row 0 asks for text 20, "gamma", and the second column of row 2 asks for
    // text 1, "1 KB".
    EXPECT_TRUE(SendMessageA(m_list, LVM_SORTITEMS, 77, reinterpret_cast<LPARAM>(ByParamDescending)));
    EXPECT_EQ(Text(0), "gamma");
    EXPECT_EQ(Text(2, 1), "1 KB");
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = 0;
    // A start of -1 searches from the first row. The param 0 went in as row 0 and is now found at
    // row 2, so params travel with their rows.
    EXPECT_EQ(SendMessageA(m_list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 2);
}

TEST_F(ListViewTest, ClicksFindTheirRowInEveryViewAndStyleChangesTakeEffect)
{
    MakeList(LVS_ICON, {"one", "two", "three", "four", "five"});
    AddColumn("Name", 120);
    // The two image sizes differ on purpose: icon view takes the 32 pixel list and the other views
    // the 16 pixel one, which helps to set their layouts apart.
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(SolidImages(32, {RGB(0, 0, 255)})));
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(SolidImages(16, {RGB(0, 0, 255)})));
    std::vector<RECT> seen;
    for (const DWORD view : {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT}) {
        const DWORD style = static_cast<DWORD>(GetWindowLongA(m_list, GWL_STYLE));
        // The view is a two-bit number and not a set of flags, so the old value is cleared first.
        // Or-ing LVS_REPORT (1) onto LVS_LIST (3) would leave 3, and the list would never reach
        // report view.
        SetWindowLongA(m_list, GWL_STYLE, static_cast<LONG>((style & ~LVS_TYPEMASK) | view));
        Owner::Get().notes.clear();
        ASSERT_TRUE(ClickRow(3).Ok()) << view;
        EXPECT_EQ(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3) << view;
        // The message reads the wanted part from the left field before it fills the rectangle.
        // Zero is LVIR_BOUNDS, the whole item.
        RECT bounds{};
        SendMessageA(m_list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&bounds));
        seen.push_back(bounds);
    }
    // Neighbours in the loop's order are compared, so a view that kept the last one's layout shows
    // up with its position in that order.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_FALSE(EqualRect(&seen[i - 1], &seen[i])) << "view " << i << " lays out as the one before";

    // Icons keep a place their owner gives them, until the view arranges itself.
    SetWindowLongA(m_list, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_list, GWL_STYLE) & ~LVS_TYPEMASK));
    POINT place{200, 150};
    SendMessageA(m_list, LVM_SETITEMPOSITION32, 0, reinterpret_cast<LPARAM>(&place));
    POINT at{};
    SendMessageA(m_list, LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&at));
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 150);
    // Turning the style on arranges the icons at once, without a further message: item 0 goes from
    // (200, 150) back to the first place at (0, 0).
    SetWindowLongA(m_list, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_list, GWL_STYLE) | LVS_AUTOARRANGE));
    SendMessageA(m_list, LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&at));
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
}

TEST_F(ListViewTest, AViewChangeThroughTheStyleRepaintsTheList)
{
    MakeList(LVS_ICON, {"one"});
    AddColumn("Name", 120);
    // Paints what creation and the new column left pending. Otherwise the update region would
    // already be filled, and the check after the style change would prove nothing.
    UpdateWindow(m_list);
    RECT dirty{};
    ASSERT_FALSE(GetUpdateRect(m_list, &dirty, FALSE));
    SetWindowLongA(m_list, GWL_STYLE, static_cast<LONG>((GetWindowLongA(m_list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT));
    EXPECT_TRUE(GetUpdateRect(m_list, &dirty, FALSE)) << "the header and rows of the new view are drawn";
}

TEST_F(ListViewTest, StateImagesAreHitAndToggleOnlyByTheOwnersChoice)
{
    MakeList(LVS_REPORT, {"a", "b"});
    AddColumn("Name", 120);
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_STATE,
                 reinterpret_cast<LPARAM>(SolidImages(16, {RGB(255, 0, 0), RGB(0, 255, 0)})));
    // The macro shifts the one-based image index into the state's bits 12 to 15, so 1 becomes
    // 0x1000 and zero there means no image. The mask leaves selection and focus alone.
    SetState(1, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);

    LVHITTESTINFO hit{};
    hit.pt = {4, 30};
    RECT bounds{};
    SendMessageA(m_list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
    // The state image is 16 wide, so 8 pixels in is its middle. The later points keep this height:
    // 40 is past the image and on the label, and 300 is beyond the 120 wide column, where no row
    // is hit.
    hit.pt = {bounds.left + 8, (bounds.top + bounds.bottom) / 2};
    EXPECT_EQ(SendMessageA(m_list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMSTATEICON));
    hit.pt = {bounds.left + 40, hit.pt.y};
    SendMessageA(m_list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMLABEL));
    hit.pt = {bounds.left + 300, hit.pt.y};
    EXPECT_EQ(SendMessageA(m_list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_NOWHERE));

    Owner::Get().notes.clear();
    ASSERT_TRUE(ClickRow(1, vl::automation::MouseButton::Left, vl::automation::RowPart::StateIcon).Ok());
    ASSERT_EQ(Of(NM_CLICK).size(), 1u);
    // The click was reported to the owner, yet the image is still the first. It changes when the
    // owner sets the state itself, as the next step does.
    EXPECT_EQ(m_target.ReadList(m_list).Value()[1].stateImage, 1u);
    SetState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_EQ(m_target.ReadList(m_list).Value()[1].stateImage, 2u);
    // A row without a state image has nothing to click there.
    EXPECT_FALSE(ClickRow(0, vl::automation::MouseButton::Left, vl::automation::RowPart::StateIcon).Ok());
}

// Runs twice, without and with LVS_SHOWSELALWAYS, and reads one pixel of the label's background
// with the focus on the list and then on the form.
TEST_F(ListViewTest, SelectedLabelIsDrawnHighlightedOnlyWhileFocusedUnlessShownAlways)
{
    for (const DWORD extra : {0ul, static_cast<unsigned long>(LVS_SHOWSELALWAYS)}) {
        MakeList(LVS_REPORT | static_cast<DWORD>(extra), {"selected row"});
        AddColumn("Name", 150);
        SetState(0, LVIS_SELECTED, LVIS_SELECTED);
        RECT label{};
        label.left = LVIR_LABEL;
        SendMessageA(m_list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
        // Has the list draw itself into a memory bitmap, so the colour read doesn't depend on what
        // covers the window. The bitmap is made from the window's DC because a fresh memory DC
        // holds a monochrome one.
        const auto pixelAt = [&] {
            HDC screen = GetDC(m_list);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 300);
            ReleaseDC(m_list, screen);
            HGDIOBJ old = SelectObject(dc, bitmap);
            SendMessageA(m_list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0);
            // Two pixels inside the label's top right corner, to read the fill behind the text and
            // not a letter.
            const COLORREF colour = GetPixel(dc, label.right - 2, label.top + 2);
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
            return colour;
        };
        SetFocus(m_list);
        EXPECT_EQ(pixelAt(), GetSysColor(COLOR_HIGHLIGHT));
        SetFocus(m_form);
        EXPECT_EQ(pixelAt(), extra ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW)) << extra;
        // The next pass makes a list with another style. The column count starts over with it,
        // because the old columns went with the old window.
        DestroyWindow(m_list);
        m_columns = 0;
    }
}
