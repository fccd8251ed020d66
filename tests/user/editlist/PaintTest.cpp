// What the controls paint into a DC they are given (WM_PRINTCLIENT, as WM_PAINT does through
// BeginPaint): the window colour, ink, the highlighted selection, owner-drawn rows.
#include "user/editlist/ControlTest.h"

#include "gdi/gdi.h"

using test::Recorder;

namespace {

// Paints a control into a memory bitmap through Snapshot and then judges the result pixel by
// pixel. GetPixel and Count read the bitmap in m_dc within the bounds in m_size, so both describe
// the latest snapshot only. A change to a control shows up only after another Snapshot.
class Paint : public test::ControlTest {
protected:
    void TearDown() override
    {
        if (m_dc) {
            // A bitmap can't be deleted while it is selected into a DC. Putting the old one back
            // returns ours, which is then free to delete, and the DC goes last. A test that took
            // no snapshot has nothing to release.
            DeleteObject(SelectObject(m_dc, m_old));
            DeleteDC(m_dc);
        }
        ControlTest::TearDown();
    }

    // The control's client area painted into a fresh 32-bit bitmap.
    HDC Snapshot(HWND hwnd)
    {
        RECT client;
        GetClientRect(hwnd, &client);
        // The DC and bitmap are made once and kept for later snapshots, so m_old stays the DC's
        // original bitmap. The client area must fit in 400 by 300 pixels.
        if (!m_dc) {
            m_dc = CreateCompatibleDC(nullptr);
            m_old = SelectObject(m_dc, CreateBitmap(400, 300, 1, 32, nullptr));
        }
        const RECT all{0, 0, 400, 300};
        // Wipes the previous snapshot, so that pixels the control fails to paint can't be mistaken
        // for fresh ones.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), 0);
        m_size = client;
        return m_dc;
    }

    // Right and bottom are exclusive, as in any RECT. Each comparison adds 0 or 1. The colour must
    // match exactly, so blended text edges count as neither ink nor background.
    int Count(const RECT& area, COLORREF color) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += GetPixel(m_dc, x, y) == color;
        return n;
    }

    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
    RECT m_size{};
};

TEST_F(Paint, AnEditIsWhiteWithInkAndHighlightsItsSelectionWhileFocused)
{
    HWND edit = Make("Edit", ES_AUTOHSCROLL, "Hello", 10, {10, 10, 160, 34}, WS_EX_CLIENTEDGE);
    Snapshot(edit);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Close to the right edge and well past the short text, so only the background can be there.
    EXPECT_EQ(GetPixel(m_dc, m_size.right - 2, m_size.bottom / 2), window);
    const RECT text{0, 0, m_size.right / 2, m_size.bottom};
    // The rectangle starts at 0,0, so right times bottom is its area. Whatever is not window
    // colour counts as ink, which leaves the text colour and any smoothing open.
    EXPECT_GT(text.right * text.bottom - Count(text, window), 5);  // ink
    EXPECT_EQ(Count(m_size, highlight), 0);

    SendMessageA(edit, EM_SETSEL, 0, -1);
    Snapshot(edit);
    EXPECT_EQ(Count(m_size, highlight), 0);  // a selection hides without the focus
    SetFocus(edit);
    Snapshot(edit);
    EXPECT_GT(Count(m_size, highlight), 20);
    // The highlight covers the selected text and does not run on to the edge of the control.
    EXPECT_EQ(GetPixel(m_dc, m_size.right - 2, m_size.bottom / 2), window);
}

TEST_F(Paint, AListHighlightsItsSelectedRow)
{
    HWND list = Make("ListBox", LBS_USETABSTOPS, "", 20, {10, 10, 160, 90});
    for (const char* item : {"one\tA", "two\tB", "three\tC"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    Snapshot(list);
    RECT row0, row1;
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row0));
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row1));
    // Sampled near the right edge, beyond the text, so the highlight has to fill the whole row.
    EXPECT_EQ(GetPixel(m_dc, row1.right - 3, row1.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(GetPixel(m_dc, row0.right - 3, row0.top + 1), GetSysColor(COLOR_WINDOW));
    // Row 0 must contain some ink: fewer window-coloured pixels than its area.
    EXPECT_LT(Count(row0, GetSysColor(COLOR_WINDOW)), (row0.right - row0.left) * (row0.bottom - row0.top));
}

TEST_F(Paint, OwnerDrawnRowsAndFieldsAreDrawnByTheOwner)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    // The structure belongs to the sender and lasts only for the message, so it is copied. The
    // handler draws nothing; the tests look at what the owner was asked to do.
    Recorder::Get().On("parent", WM_DRAWITEM, [&](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    });
    HWND list = Make("ListBox", LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, "", 20, {10, 10, 160, 90});
    for (ULONG_PTR data : {0xA, 0xB})
        SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    Snapshot(list);
    // One request for each row, in order from the top. The second rectangle begins where the first
    // ends, so the rows leave no gap.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(drawn[1].itemID, 1u);
    EXPECT_EQ(drawn[1].itemData, 0xBu);
    EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(drawn[1].hwndItem, list);
    EXPECT_EQ(drawn[1].rcItem.top, drawn[0].rcItem.bottom);

    drawn.clear();
    HWND combo = Make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, "", 30, {10, 100, 160, 200});
    SendMessageA(combo, CB_ADDSTRING, 0, 0xC);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    Snapshot(combo);
    // The list is closed, so only the field asks to be drawn. ODS_COMBOBOXEDIT tells the owner
    // that this is the field and not a row of the list.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(drawn[0].CtlID, 30u);
    EXPECT_EQ(drawn[0].itemData, 0xCu);
    EXPECT_TRUE(drawn[0].itemState & ODS_COMBOBOXEDIT);
}

} // namespace
