/*
 * Drives a window's menu bar by mouse, Alt+letter and F10, and checks the commands, the message
 * order and who destroys the menu. A test attaches the bar to the fixture's owner, queues steps,
 * injects the opening input and then pumps. Dispatching that input enters the menu loop, where the
 * fixture's timer runs the steps until an item is chosen or the menu is cancelled. Steps must be
 * queued before the pump, because the pump does not return while the menu is open.
 */
#include "TrackFixture.h"

namespace {

using vl::test::TrackFixture;

//   bar 0 "&File" -> 0 "&New" 10  1 "E&xit" 11     1 "&Edit" -> 0 "&Undo" 20
class MenuBar : public TrackFixture {
protected:
    HMENU bar = nullptr, file = nullptr, edit = nullptr;
    void SetUp() override
    {
        TrackFixture::SetUp();
        // MF_POPUP passes a menu handle in place of an id and makes that pop-up part of the bar.
        // Destroying the bar then destroys both pop-ups too.
        bar = CreateMenu(), file = CreatePopupMenu(), edit = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 10, "&New");
        AppendMenuA(file, MF_STRING, 11, "E&xit");
        AppendMenuA(edit, MF_STRING, 20, "&Undo");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    }
    // A point on bar item 0: just above the client area, near its left edge.
    POINT OnFile() const
    {
        // Client coordinates start below the bar, so a negative y lands on it. With a bar height
        // of 20, y is -10, the middle of the bar.
        POINT p{10, -GetSystemMetrics(SM_CYMENU) / 2};
        ClientToScreen(owner, &p);
        return p;
    }
    // Delivers the input given so far, as the application's own loop would.
    void Pump()
    {
        MSG msg;
        // A menu loop runs inside DispatchMessageA here. The commands it posts are picked up by
        // later turns of this same loop.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
};

TEST_F(MenuBar, ClientAreaShrinksByTheBarAndGrowsBackWhenDetached)
{
    RECT before, with, after;
    GetClientRect(owner, &before);
    ASSERT_TRUE(SetMenu(owner, bar));
    EXPECT_EQ(GetMenu(owner), bar);
    GetClientRect(owner, &with);
    EXPECT_EQ(before.bottom - with.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_TRUE(DrawMenuBar(owner));
    ASSERT_TRUE(SetMenu(owner, nullptr));
    GetClientRect(owner, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    DestroyWindow(owner);
    EXPECT_TRUE(IsMenu(bar));  // detached, so not the window's to destroy
    DestroyMenu(bar);
}

TEST_F(MenuBar, DestroyWindowDestroysItsMenu)
{
    ASSERT_TRUE(SetMenu(owner, bar));
    DestroyWindow(owner);
    // The bar was still attached, so the window takes it along, and the pop-up below it as well.
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
}

TEST_F(MenuBar, ClickOpensThePopupAndChoosesAnItem)
{
    ASSERT_TRUE(SetMenu(owner, bar));
    steps.push_back([this] {
        EXPECT_EQ(vl::user::TrackedMenu(), file);
        Press(VK_DOWN);  // a click opens with nothing selected
        Press(VK_DOWN);
        Press(VK_RETURN);
    });
    // The button press and release are only queued here; the menu opens when Pump dispatches them.
    vl::user::InjectMouse(WM_LBUTTONDOWN, OnFile());
    vl::user::InjectMouse(WM_LBUTTONUP, OnFile());
    Pump();
    EXPECT_EQ(commands, std::vector<UINT>{11});
    // WM_MENUSELECT gives a position for an item that opens a pop-up and an id for a command. So
    // "select 0" is File on the bar, while "select 10" and "select 11" are its two commands.
    const std::vector<std::string> expected{"enter", "init", "select 0", "initpopup 0", "select 10",
                                            "select 11", "close", "exit", "command 11"};
    EXPECT_EQ(log, expected);
}

TEST_F(MenuBar, KeyboardOpensTheBar)
{
    ASSERT_TRUE(SetMenu(owner, bar));
    // The first key goes with Alt and opens the menu; the others are played inside it. A chosen
    // value of 0 means that no command may arrive.
    struct Case { std::vector<UINT> keys; UINT chosen; };
    const Case cases[] = {
        {{'E', VK_RETURN}, 20},                 // Alt+E opens Edit with its first item selected
        {{'F', 'X'}, 11},                       // Alt+F, then a mnemonic in the pop-up
        {{'F', VK_RIGHT, VK_RETURN}, 20},       // Right moves along the bar
        {{VK_ESCAPE, VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        commands.clear();
        steps.clear();
        // Starts at 1 because key 0 is pressed outside the menu. For {'F', 'X'} the step presses
        // only X, which picks command 11.
        steps.push_back([keys = c.keys] {
            for (size_t i = 1; i < keys.size(); ++i)
                Press(keys[i]);
        });
        // Alt must be down around the letter, so that it arrives as a system key and selects a bar
        // item by its mnemonic.
        vl::user::InjectKey(VK_MENU, true);
        Press(c.keys[0]);
        vl::user::InjectKey(VK_MENU, false);
        Pump();
        EXPECT_EQ(commands, c.chosen ? std::vector<UINT>{c.chosen} : std::vector<UINT>{}) << c.keys.size();
    }
}

TEST_F(MenuBar, F10SelectsTheBarAndDownOpensIt)
{
    ASSERT_TRUE(SetMenu(owner, bar));
    // Down opens File with its first item selected, so Return chooses 10 without another Down.
    steps.push_back([] { Press(VK_DOWN); Press(VK_RETURN); });
    Press(VK_F10);
    Pump();
    EXPECT_EQ(commands, std::vector<UINT>{10});
}

} // namespace
