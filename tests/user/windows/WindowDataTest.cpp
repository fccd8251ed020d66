// What a window keeps: its procedure, longs, text, properties; and searches of the tree.
#include "user/support/WindowTest.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

using WindowData = test::WindowTest;

// Covers what a window stores and how it can be reached: procedure, styles, text, properties and
// relations. Two tests put a procedure of their own in front of the recorder's. Both procedures
// forward through this one variable, so only one of them can be in place at a time, and the
// variable must hold the replaced procedure before messages arrive. Each of those tests puts the
// old procedure back at its end.
WNDPROC g_previous = nullptr;
std::vector<UINT> g_subclassSaw;

// Forwards what it sees, but gives WM_SETTEXT on with an upper-case copy. The caller's string
// stays untouched, and the copy has to live only until CallWindowProcA returns.
LRESULT CALLBACK Subclass(HWND h, UINT m, WPARAM w, LPARAM l)
{
    g_subclassSaw.push_back(m);
    if (m == WM_SETTEXT)  // upper-cases what it passes on
    {
        std::string text = reinterpret_cast<LPCSTR>(l);
        for (char& c : text)
            c = static_cast<char>(toupper(c));
        return CallWindowProcA(g_previous, h, m, w, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return CallWindowProcA(g_previous, h, m, w, l);
}

TEST_F(WindowData, SubclassingThroughTheProcedureSlotSeesMessagesFirst)
{
    HWND w = MakeWindow("w", WS_POPUP);
    g_subclassSaw.clear();
    // The call returns the procedure it replaces, which the subclass needs for forwarding.
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    ASSERT_EQ(g_previous, &Recorder::Proc);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));

    SetWindowTextA(w, "abc");
    char text[16];
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 3);
    // The stored text is what the subclass passed on, not what the caller gave.
    EXPECT_STREQ(text, "ABC");
    EXPECT_EQ(g_subclassSaw.front(), static_cast<UINT>(WM_SETTEXT));
    // The recorder still hears the message once, through the forwarding call.
    EXPECT_EQ(Recorder::Get().Of("w", WM_SETTEXT).size(), 1u);

    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
    g_subclassSaw.clear();
    SendMessageA(w, WM_USER, 0, 0);
    EXPECT_TRUE(g_subclassSaw.empty());
}

TEST_F(WindowData, ThirtyTwoBitLongsRefusePointerSlotsButKeepTheRest)
{
    HWND parent = MakeWindow("parent", WS_POPUP);
    HWND w = MakeWindow("w", WS_CHILD | WS_TABSTOP, parent, 0, 0, 10, 10, "Recorder", 1234);
    // A pointer does not fit a 32-bit long, so these slots are refused. Zero alone could be a
    // stored value; the last error tells the two apart.
    for (int index : {GWL_WNDPROC, GWL_HINSTANCE}) {
        SetLastError(0);
        EXPECT_EQ(GetWindowLongA(w, index), 0) << index;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << index;
    }
    EXPECT_EQ(GetWindowLongA(w, GWL_ID), 1234);
    EXPECT_EQ(GetDlgCtrlID(w), 1234);
    EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP);
    SetWindowLongA(w, GWL_USERDATA, 99);
    // The value written through the 32-bit call is read back through the pointer-sized one: both
    // reach the same slot.
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 99);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(parent));
    SetLastError(0);
    EXPECT_EQ(GetWindowLongA(w, -100), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

// What a window heard of its style changes; WM_STYLECHANGING may take WS_TABSTOP away.
struct StyleNotes {
    // Copies, because the STYLESTRUCT belongs to the sender and is valid only during the message.
    std::vector<std::pair<UINT, STYLESTRUCT>> seen;
    bool dropTabStop = false;
};
StyleNotes g_styles;

// Notes both style messages and answers them itself; others go on to the previous procedure. The
// amendment is made before the note is taken, so the noted WM_STYLECHANGING already shows it.
LRESULT CALLBACK StyleSubclass(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_STYLECHANGING || m == WM_STYLECHANGED) {
        auto* change = reinterpret_cast<STYLESTRUCT*>(l);
        // wParam tells which long is changing. Without this test the bit would also be cleared
        // from extended styles, where it means something else.
        if (m == WM_STYLECHANGING && w == static_cast<WPARAM>(GWL_STYLE) && g_styles.dropTabStop)
            change->styleNew &= ~static_cast<DWORD>(WS_TABSTOP);
        g_styles.seen.push_back({m, *change});
        return 0;
    }
    return CallWindowProcA(g_previous, h, m, w, l);
}

TEST_F(WindowData, StyleChangesAreAnnouncedBeforeAndAfterAndTheWindowMayAmendThem)
{
    HWND w = MakeWindow("w", WS_POPUP);
    g_styles = {};
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StyleSubclass)));
    // Read back rather than assumed, as creation may add bits to the style asked for.
    const DWORD before = static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE));

    SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(before | WS_BORDER));
    ASSERT_EQ(g_styles.seen.size(), 2u);
    EXPECT_EQ(g_styles.seen[0].first, static_cast<UINT>(WM_STYLECHANGING));
    EXPECT_EQ(g_styles.seen[1].first, static_cast<UINT>(WM_STYLECHANGED));
    EXPECT_EQ(g_styles.seen[1].second.styleOld, before);
    EXPECT_EQ(g_styles.seen[1].second.styleNew, before | WS_BORDER);

    g_styles.seen.clear();
    SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(before | WS_BORDER));
    EXPECT_TRUE(g_styles.seen.empty()) << "an unchanged style is not announced";

    g_styles.dropTabStop = true;
    // The call returns the old style, still with its border. The new one asks for WS_TABSTOP,
    // which the window strips, so just the starting style remains.
    EXPECT_EQ(static_cast<DWORD>(SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(before | WS_TABSTOP))), before | WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)), before) << "the window's amendment is what is kept";

    g_styles.seen.clear();
    SetWindowLongPtrA(w, GWL_EXSTYLE, WS_EX_TOPMOST);
    ASSERT_EQ(g_styles.seen.size(), 2u);
    // dropTabStop is still set but touches only GWL_STYLE, so the extended style arrives
    // unchanged.
    EXPECT_EQ(g_styles.seen[1].second.styleNew, static_cast<DWORD>(WS_EX_TOPMOST));
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
}

TEST_F(WindowData, TextIsCutToTheBuffer)
{
    HWND w = MakeWindow("caption", WS_POPUP);
    // Filled beforehand, so a call that wrote nothing would show.
    char text[4] = "zzz";
    EXPECT_EQ(GetWindowTextLengthA(w), 7);
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 3);
    EXPECT_STREQ(text, "cap");
    // Room for the terminator alone: no characters are copied and the text becomes empty.
    EXPECT_EQ(GetWindowTextA(w, text, 1), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(WindowData, PropertiesHoldPointerSizedValuesUnderCaseInsensitiveNames)
{
    HWND w = MakeWindow("w", WS_POPUP);
    // Wider than 32 bits, so a cut value would not compare equal.
    const HANDLE value = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x123456789ABCull));
    EXPECT_TRUE(SetPropA(w, "Owner", value));
    EXPECT_EQ(GetPropA(w, "OWNER"), value);
    // An atom is a key of its own; removing "owner" below must leave this entry in place.
    EXPECT_TRUE(SetPropA(w, MAKEINTATOM(7), reinterpret_cast<HANDLE>(1)));
    EXPECT_EQ(RemovePropA(w, "owner"), value);
    EXPECT_EQ(GetPropA(w, "Owner"), nullptr);
    EXPECT_EQ(GetPropA(w, MAKEINTATOM(7)), reinterpret_cast<HANDLE>(1));
}

TEST_F(WindowData, RegisteredMessagesAreStablePerNameIgnoringCase)
{
    const UINT a = RegisterWindowMessageA("Velmora.Refresh");
    // Registered messages have numbers from 0xC000 up, clear of WM_USER and WM_APP.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("VELMORA.refresh"), a);
    EXPECT_NE(RegisterWindowMessageA("Velmora.Other"), a);
    // An empty name is refused, and 0 is the failure value.
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST_F(WindowData, RelationsAndSearches)
{
    HWND main = MakeWindow("Main", WS_OVERLAPPEDWINDOW);
    HWND first = MakeWindow("first", WS_CHILD, main);
    HWND second = MakeWindow("second", WS_CHILD, main);
    HWND inner = MakeWindow("inner", WS_CHILD, first);
    // The owner asked for is a child, so ownership moves up to its top-level window, main.
    HWND popup = MakeWindow("popup", WS_POPUP, inner);  // owned by the top-level window

    EXPECT_EQ(GetParent(inner), first);
    // For a pop-up GetParent gives the owner, while IsChild below follows only parent links.
    EXPECT_EQ(GetParent(popup), main);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
    EXPECT_EQ(GetParent(main), nullptr);
    EXPECT_TRUE(IsChild(main, inner));
    EXPECT_FALSE(IsChild(main, popup));
    EXPECT_EQ(GetWindow(main, GW_CHILD), first);  // creation order is z-order
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);

    EXPECT_EQ(FindWindowA("recorder", "MAIN"), main);
    EXPECT_EQ(FindWindowA(nullptr, "popup"), popup);
    // FindWindowA looks at top-level windows only, so a child is not found even with the right
    // class and text.
    EXPECT_EQ(FindWindowA("Recorder", "inner"), nullptr);

    std::vector<HWND> all;
    // A lambda without captures can serve as the callback, so the vector travels through the
    // LPARAM. Returning TRUE keeps the enumeration going.
    EnumChildWindows(main, [](HWND h, LPARAM l) {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&all));
    // Descendants come depth first, each before its next sibling; the owned pop-up is not among
    // them.
    EXPECT_EQ(all, (std::vector<HWND>{first, inner, second}));

    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(inner, &pid), GetCurrentThreadId());
    EXPECT_NE(pid, 0u);

    // A null parent takes the window out of main's children; first keeps its place.
    SetParent(second, nullptr);
    EXPECT_FALSE(IsChild(main, second));
    EXPECT_EQ(GetWindow(main, GW_CHILD), first);
}

TEST_F(WindowData, EnableWindowReportsThePreviousStateAndSendsEnable)
{
    HWND w = MakeWindow("w", WS_POPUP);
    // The result tells whether the window was disabled before the call, so the first one gives
    // FALSE.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, FALSE));  // no change: no second WM_ENABLE
    EXPECT_TRUE(EnableWindow(w, TRUE));
    const auto enables = Recorder::Get().Of("w", WM_ENABLE);
    // Three calls but two real changes, so two messages: off, then on.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
}

} // namespace
