// Injected keys: key messages to the focus window, characters through TranslateMessage,
// system keys with Alt, the key state, and the context menu keys.
#include "user/support/Keys.h"
#include "user/support/WindowTest.h"

#include "user/Clock.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

// Injects keys while a child named "edit" has the focus and checks the messages it logs. Injection
// changes the asynchronous key state at once, whereas the messages, and the key state that follows
// them, arrive only when the queue is pumped.
class Keyboard : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
        m_edit = MakeWindow("edit", WS_CHILD | WS_VISIBLE, m_top, 0, 0, 100, 20);
        SetFocus(m_edit);
        Recorder::Get().Clear();
    }

    // Pumps after the injection, so the messages are logged by the time it returns. The held keys
    // must be up again by then, or the period that follows Shift+1 in the table would arrive
    // shifted.
    static void Press(const std::vector<UINT>& held, UINT key)
    {
        test::InjectPress(held, key);
        test::Pump();
    }

    // Joins the characters of one message type, WM_CHAR or WM_SYSCHAR, in order of arrival. Only
    // those sent to "edit" count.
    std::string Chars(UINT message)
    {
        std::string chars;
        for (const auto& l : Recorder::Get().Of("edit", message))
            chars += static_cast<char>(l.wParam);
        return chars;
    }

    HWND m_top = nullptr, m_edit = nullptr;
};

TEST_F(Keyboard, KeysBecomeCharactersWithShiftAndControl)
{
    struct Case {
        std::vector<UINT> held;
        UINT key;
        const char* chars;
    };
    // Control with a letter gives the letter's place in the alphabet, so Ctrl+C is 3. F2 has a key
    // message but no character, hence the empty string.
    const Case cases[] = {
        {{}, 'A', "a"},
        {{VK_SHIFT}, 'A', "A"},
        {{VK_SHIFT}, '1', "!"},
        {{}, VK_OEM_PERIOD, "."},
        {{}, VK_RETURN, "\r"},
        {{VK_CONTROL}, 'C', "\x03"},
        {{}, VK_F2, ""},
        {{}, VK_NUMPAD7, "7"},
    };
    for (const Case& c : cases) {
        Recorder::Get().Clear();
        Press(c.held, c.key);
        EXPECT_EQ(Chars(WM_CHAR), c.chars) << c.key;
        // A held key logs its own WM_KEYDOWN first, so the tested key is the last one.
        EXPECT_EQ(Recorder::Get().Of("edit", WM_KEYDOWN).back().wParam, c.key);
    }
}

TEST_F(Keyboard, TheCharacterFollowsItsKeyDownBeforeTheKeyUp)
{
    Press({}, 'Q');
    EXPECT_EQ(Recorder::Get().Sequence({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<std::string>{"edit:WM_KEYDOWN", "edit:WM_CHAR", "edit:WM_KEYUP"}));
    const auto up = Recorder::Get().Of("edit", WM_KEYUP)[0];
    // The two top bits of a key-up's lParam are set: bit 31 says the key is being released, bit 30
    // that it was down before.
    EXPECT_TRUE(static_cast<DWORD>(up.lParam) & 0x80000000u);
    EXPECT_TRUE(static_cast<DWORD>(up.lParam) & 0x40000000u);
}

TEST_F(Keyboard, AltCombinationsAreSystemKeys)
{
    Press({VK_MENU}, 'X');
    // The first WM_SYSKEYDOWN is Alt itself and the second is X. WM_KEYDOWN and WM_CHAR are in the
    // filter to show that neither arrives.
    EXPECT_EQ(Recorder::Get().Sequence({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_CHAR}),
              (std::vector<std::string>{"edit:WM_SYSKEYDOWN", "edit:WM_SYSKEYDOWN", "edit:WM_SYSCHAR"}));
    EXPECT_EQ(Chars(WM_SYSCHAR), "x");
    // Bit 29 says that Alt was down when the key was pressed.
    EXPECT_TRUE(static_cast<DWORD>(Recorder::Get().Of("edit", WM_SYSKEYDOWN)[1].lParam) & (1u << 29));
}

TEST_F(Keyboard, KeyStateFollowsTheMessagesTakenAndTheAsyncStateTheInjection)
{
    SHORT during = 0;
    Recorder::Get().On("edit", WM_KEYDOWN, [&](HWND, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        // Shift's own WM_KEYDOWN comes here as well, so the state is sampled only for K.
        if (w == 'K')
            during = GetKeyState(VK_SHIFT);
        return 0;
    });
    vl::user::InjectKey(VK_SHIFT, true);
    vl::user::InjectKey('K', true);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    // The injected Shift is still in the queue. GetKeyState changes only as the thread takes
    // messages, while GetAsyncKeyState already reports it.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);  // not taken yet
    test::Pump();
    EXPECT_TRUE(during & 0x8000);
    BYTE keys[256];
    GetKeyboardState(keys);
    EXPECT_TRUE(keys['K'] & 0x80);
    vl::user::InjectKey('K', false);
    vl::user::InjectKey(VK_SHIFT, false);
    test::Pump();
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    vl::user::InjectKey(VK_CAPITAL, true);
    vl::user::InjectKey(VK_CAPITAL, false);
    test::Pump();
    // The low bit is the toggle: one press and release of Caps Lock leaves it set though the key
    // is up. An unshifted A then types a capital.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    Recorder::Get().Clear();
    Press({}, 'A');
    EXPECT_EQ(Chars(WM_CHAR), "A");
    // A second press switches Caps Lock off again.
    Press({}, VK_CAPITAL);
}

TEST_F(Keyboard, ShiftF10AndTheAppsKeyGiveAKeyboardContextMenuToTheParent)
{
    const std::pair<std::vector<UINT>, UINT> presses[] = {{{VK_SHIFT}, VK_F10}, {{}, VK_APPS}};
    for (const auto& press : presses) {
        Recorder::Get().Clear();
        Press(press.first, press.second);
        const auto menus = Recorder::Get().Of("top", WM_CONTEXTMENU);
        ASSERT_EQ(menus.size(), 1u) << press.second;
        // The message names the window that had the focus, though the parent receives it. An
        // lParam of -1 means the menu was asked for by keyboard and has no mouse position.
        EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(m_edit));
        EXPECT_EQ(menus[0].lParam, -1);
    }
}

TEST_F(Keyboard, TypedTextMapsToKeys)
{
    UINT vk = 0;
    bool shift = false;
    struct Case { char c; UINT vk; bool shift; };
    // The character is split into a key and a Shift state: "(" is Shift with 9, and "a" and "Z"
    // use their capital letters as key codes, with Shift only for "Z".
    for (const Case& c : {Case{'a', 'A', false}, Case{'Z', 'Z', true}, Case{'(', '9', true}, Case{'?', VK_OEM_2, true},
                          Case{' ', VK_SPACE, false}}) {
        ASSERT_TRUE(vl::user::KeyForChar(c.c, &vk, &shift)) << c.c;
        EXPECT_EQ(vk, c.vk) << c.c;
        EXPECT_EQ(shift, c.shift) << c.c;
    }
    // This character has no key of its own, so it can't be typed by pressing one. InjectChar still
    // delivers it as a WM_CHAR.
    EXPECT_FALSE(vl::user::KeyForChar('\xE9', &vk, &shift));
    vl::user::InjectChar('\xE9');
    test::Pump();
    EXPECT_EQ(Chars(WM_CHAR), "\xE9");
}

} // namespace
