// Window classes: keyed by name and module, global classes seen from every module.
#include "user/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

// Registers window classes under made-up module handles and checks how they are found, named,
// removed and sized. A class outlives its test unless the test unregisters it, so each test uses
// class names of its own. The tests run without the window fixture, so each destroys the windows
// it makes. The registered classes share one procedure that hands its messages to DefWindowProcA.
LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return DefWindowProcA(h, m, w, l);
}

// The number serves only as a key for class lookup; no module is loaded or read through it.
HINSTANCE Module(uintptr_t n)
{
    return reinterpret_cast<HINSTANCE>(n);
}

ATOM Register(const char* name, HINSTANCE module, UINT style = 0, int wndExtra = 0)
{
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = Plain;
    wc.cbWndExtra = wndExtra;
    wc.hInstance = module;
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

TEST(Classes, AreKeyedByNameAndModuleAndGlobalOnesAreFoundFromAnyModule)
{
    const ATOM a = Register("Keyed", Module(0x10000));
    ASSERT_NE(a, 0);
    EXPECT_NE(Register("KEYED", Module(0x20000)), 0);  // another module's own class
    // Cleared first, so the code read below must come from the refused registration.
    SetLastError(0);
    EXPECT_EQ(Register("keyed", Module(0x10000)), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    ASSERT_NE(Register("Shared", Module(0x10000), CS_GLOBALCLASS), 0);
    WNDCLASSA info{};
    EXPECT_TRUE(GetClassInfoA(Module(0x30000), "shared", &info));
    EXPECT_EQ(info.lpfnWndProc, &Plain);
    // "Keyed" exists for modules 0x10000 and 0x20000 but is not global, so 0x30000 finds nothing.
    EXPECT_FALSE(GetClassInfoA(Module(0x30000), "Keyed", &info));

    HWND w = CreateWindowExA(0, "SHARED", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, Module(0x30000), nullptr);
    ASSERT_NE(w, nullptr);
    char name[32];
    EXPECT_EQ(GetClassNameA(w, name, sizeof name), 6);
    EXPECT_STREQ(name, "Shared");
    // A buffer of 4 holds 3 characters and the terminator.
    EXPECT_EQ(GetClassNameA(w, name, 4), 3);
    EXPECT_STREQ(name, "Sha");
    DestroyWindow(w);
}

TEST(Classes, AnAtomNamesTheClass)
{
    const ATOM atom = Register("ByAtom", nullptr);
    ASSERT_GE(atom, 0xC000);
    HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(w, nullptr);
    EXPECT_EQ(GetClassLongPtrA(w, GCW_ATOM), atom);
    DestroyWindow(w);
}

TEST(Classes, UnregisterRefusesWhileWindowsExistAndUnknownClassesFail)
{
    ASSERT_NE(Register("Busy", nullptr), 0);
    HWND w = CreateWindowExA(0, "Busy", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetLastError(0);
    EXPECT_FALSE(UnregisterClassA("Busy", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("Busy", nullptr));
    EXPECT_FALSE(UnregisterClassA("Busy", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));

    SetLastError(0);
    EXPECT_EQ(CreateWindowExA(0, "Busy", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST(Classes, WindowExtraBytesStartAtZeroAndAreBounded)
{
    ASSERT_NE(Register("Extra", nullptr, 0, 2 * sizeof(LONG_PTR)), 0);
    HWND w = CreateWindowExA(0, "Extra", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(w, 0), 0);
    // Needs more than 32 bits, so a store that cut it to a LONG would fail the comparison.
    const LONG_PTR big = static_cast<LONG_PTR>(0x123456789ABCDEFll);
    EXPECT_EQ(SetWindowLongPtrA(w, sizeof(LONG_PTR), big), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, sizeof(LONG_PTR)), big);
    // DWL_MSGRESULT is offset 0, so this uses the first slot and leaves the second alone.
    EXPECT_EQ(SetWindowLongA(w, DWL_MSGRESULT, 77), 0);
    EXPECT_EQ(GetWindowLongA(w, DWL_MSGRESULT), 77);
    SetLastError(0);
    // With 8-byte slots there are 16 extra bytes; a read at offset 9 would end at 17.
    EXPECT_EQ(GetWindowLongPtrA(w, sizeof(LONG_PTR) + 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    DestroyWindow(w);
}

} // namespace
