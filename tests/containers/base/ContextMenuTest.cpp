// Context menus: the menu key's (-1, -1) shows the menu at the selected row, and points left
// of the screen's origin are signed, so a click there still finds its row.
#include "ContainerFixture.h"

#include "user/MenuTracking.h"

namespace vl::test {
namespace {

class ContextMenuTest : public ContainerTest {
protected:
    // Sends WM_CONTEXTMENU; the menu shown, if any, is noted and cancelled at once.
    HMENU ShowMenu(POINT screen, RECT* pShown)
    {
        HMENU hTracked = nullptr;
        auto& recorder = ::test::Recorder::Get();
        recorder.On("Frame", WM_ENTERMENULOOP, [](HWND hWnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
            ::SetTimer(hWnd, 1, 10, nullptr);
            vl::user::AdvanceVirtualClock(10);
            return std::nullopt;
        });
        recorder.On("Frame", WM_TIMER, [&](HWND hWnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
            ::KillTimer(hWnd, 1);
            hTracked = vl::user::TrackedMenu();
            ::GetWindowRect(::FindWindowA("#32768", nullptr), pShown);
            vl::user::CancelTracking();
            return 0;
        });
        m_pWnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()),
                            MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y)));
        return hTracked;
    }
    POINT RowCentre(int nRow)
    {
        CRect icon;
        m_pWnd->GetListCtrl().GetItemRect(nRow, &icon, LVIR_BOUNDS);
        POINT centre = icon.CenterPoint();
        ::ClientToScreen(List(), &centre);
        return centre;
    }
};

TEST_F(ContextMenuTest, TheMenuKeyShowsTheMenuAtTheSelectedRow)
{
    ASSERT_TRUE(Show());
    SelectRows({2});
    RECT shown{};
    EXPECT_NE(ShowMenu({-1, -1}, &shown), nullptr);
    const POINT centre = RowCentre(2);
    EXPECT_EQ(shown.left, centre.x);
    EXPECT_EQ(shown.top, centre.y);
}

TEST_F(ContextMenuTest, AClickLeftOfTheScreenOriginFindsItsRow)
{
    ::SetWindowPos(m_frame, nullptr, -380, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Show());
    SelectRows({1});
    RECT shown{};
    const POINT centre = RowCentre(1);
    ASSERT_LT(centre.x, 0);
    POINT client = centre;
    ::ScreenToClient(List(), &client);
    EXPECT_EQ(m_pWnd->GetListCtrl().HitTest(client), 1) << client.x << "," << client.y << " from " << centre.x;
    EXPECT_NE(ShowMenu(centre, &shown), nullptr);

    SelectRows({2});
    EXPECT_EQ(ShowMenu({centre.x + 300, centre.y + 200}, &shown), nullptr) << "beside the rows: no menu";
}

} // namespace
} // namespace vl::test
