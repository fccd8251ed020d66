/*
 * Runs TrackPopupMenu on a small menu with a separator, a grayed item and a sub-menu, and checks
 * what keys, mouse and the automation calls choose. Track blocks until the menu closes, so each
 * test first queues steps that the fixture's timer runs inside the menu loop. The result comes
 * back as the return value, or as a posted WM_COMMAND when TPM_RETURNCMD is not given. Menu state
 * may also be changed from the WM_INITMENUPOPUP callback before the items are used.
 */
#include "TrackFixture.h"

namespace {

using vl::test::TrackFixture;

//   0 "&Open" 1   1 separator   2 "&Print" 2 grayed   3 "&Close" 3   4 "&More" -> 0 "&Alpha" 10  1 "&Beta" 11
class PopupTrack : public TrackFixture {
protected:
    HMENU menu = nullptr, more = nullptr;
    void SetUp() override
    {
        TrackFixture::SetUp();
        menu = CreatePopupMenu(), more = CreatePopupMenu();
        AppendMenuA(more, MF_STRING, 10, "&Alpha");
        AppendMenuA(more, MF_STRING, 11, "&Beta");
        AppendMenuA(menu, MF_STRING, 1, "&Open");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | MF_GRAYED, 2, "&Print");
        AppendMenuA(menu, MF_STRING, 3, "&Close\tCtrl+W");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
    }
    void TearDown() override
    {
        // The sub-menu was attached with MF_POPUP, so this destroys it too.
        DestroyMenu(menu);
        TrackFixture::TearDown();
    }
    // With TPM_RETURNCMD the result is the chosen id, or 0 if nothing was chosen.
    UINT Track(UINT flags = TPM_RETURNCMD) { return TrackPopupMenu(menu, flags, 150, 150, 0, owner, nullptr); }
    // The screen centre of item `index` (past the separator) of the pop-up being shown.
    static POINT ItemCentre(int index)
    {
        // The pop-up's window exists only while the menu is tracked, so this must be called from
        // within a step.
        HWND popup = FindWindowA("#32768", nullptr);
        RECT window;
        GetWindowRect(popup, &window);
        const int item = GetSystemMetrics(SM_CYMENU);
        const int separator = 8;
        // The separator at position 1 takes 8 pixels in place of a full row, hence index - 1 rows
        // above the item. With rows of 20, item 3 is centred at 3 + 8 + 40 + 10 = 61 below the
        // window's top.
        return {window.left + 20, window.top + 3 + separator + (index - 1) * item + item / 2};
    }
};

TEST_F(PopupTrack, KeysChooseSkippingSeparatorsAndGrayedItems)
{
    struct Case { std::vector<UINT> keys; UINT chosen; };
    // Three Downs go Open, Close, More. Right then opens the sub-menu on Alpha, so one more Down
    // reaches Beta, 11. Left instead returns to More, and Up from there lands on Close, 3.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, 1},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, 3},          // over the separator and the grayed item
        {{VK_UP, VK_UP, VK_RETURN}, 3},              // up wraps to the end
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 11},  // Right opens the sub-menu
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 3},  // Left closes it
        {{'C'}, 3},                                   // a mnemonic chooses
        {{'P', VK_ESCAPE}, 0},                        // a grayed item's mnemonic does nothing
        {{VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        steps.clear();
        steps.push_back([keys = c.keys] { for (UINT k : keys) Press(k); });
        EXPECT_EQ(Track(), c.chosen) << c.keys.size();
        // Neither a window nor a tracked menu may be left over, or the next case would start from
        // the wrong state.
        EXPECT_FALSE(FindWindowA("#32768", nullptr));
        EXPECT_EQ(vl::user::TrackedMenu(), nullptr);
    }
}

TEST_F(PopupTrack, ChosenCommandIsPostedWithoutReturnCmd)
{
    steps.push_back([] { Press(VK_DOWN); Press(VK_RETURN); });
    // Without TPM_RETURNCMD the return value only tells success, not the id.
    EXPECT_EQ(Track(0), TRUE);
    EXPECT_TRUE(commands.empty());  // posted, not sent
    Drain();
    EXPECT_EQ(commands, std::vector<UINT>{1});
    const std::vector<std::string> expected{"enter", "init", "initpopup 0", "select 1", "close", "exit", "command 1"};
    EXPECT_EQ(log, expected);
}

TEST_F(PopupTrack, InitMenuPopupChangesWhatIsShownAndChosen)
{
    // Enables Print as the menu is about to show. The second Down then stops on it and gives 2,
    // where the grayed item would have been skipped and given 3.
    onInitPopup = [this](HMENU popup) {
        if (popup == menu)
            EnableMenuItem(menu, 2, MF_BYCOMMAND | MF_ENABLED);
    };
    steps.push_back([] { Press(VK_DOWN); Press(VK_DOWN); Press(VK_RETURN); });
    EXPECT_EQ(Track(), 2u);
}

TEST_F(PopupTrack, MouseHoverSelectsClickChoosesClickOutsideCancels)
{
    steps.push_back([] { Click(ItemCentre(3)); });
    EXPECT_EQ(Track(), 3u);
    // The click on the grayed item leaves the menu open, so the same Track call goes on to the
    // next step, whose click outside ends it with 0.
    steps.push_back([] { Click(ItemCentre(2)); });  // grayed: not chosen
    steps.push_back([] { Click({5, 5}); });
    EXPECT_EQ(Track(), 0u);
    steps.push_back([] { Click({5, 5}); });
    EXPECT_EQ(Track(), 0u);
}

TEST_F(PopupTrack, SeamChoosesAndCancels)
{
    steps.push_back([this] {
        EXPECT_EQ(vl::user::TrackedMenu(), menu);
        EXPECT_FALSE(vl::user::ChooseTrackedItem(2));  // grayed
        EXPECT_FALSE(vl::user::ChooseTrackedItem(99));
        // No key or click has opened the sub-menu, so the search by id has to go below the top
        // level.
        EXPECT_TRUE(vl::user::ChooseTrackedItem(11));  // inside the sub-menu
    });
    EXPECT_EQ(Track(), 11u);
    steps.push_back([] { EXPECT_TRUE(vl::user::CancelTracking()); });
    EXPECT_EQ(Track(), 0u);
    // Track has returned, so there is nothing left to cancel.
    EXPECT_FALSE(vl::user::CancelTracking());
}

TEST_F(PopupTrack, QuitEndsTrackingAndIsPostedAgain)
{
    steps.push_back([] { PostQuitMessage(7); });
    EXPECT_EQ(Track(), 0u);
    MSG msg;
    // The menu loop took the quit message to end itself. It has to post it again with the same
    // exit code, 7, or the application's own loop would never learn of it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(PopupTrack, BadHandlesFail)
{
    // Each call has just one bad handle, so the error code shows which argument was refused.
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, reinterpret_cast<HWND>(0x1234), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

} // namespace
