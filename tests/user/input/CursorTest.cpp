// The mouse pointer's shape: stock cursors, the thread's current cursor, and the cursor a
// window chooses through WM_SETCURSOR as the mouse moves over it.
#include "user/support/WindowTest.h"

#include "kernel/modules.h"
#include "user/Input.h"

#include <gtest/gtest.h>

using test::MakeWindow;
using test::Recorder;

namespace {

// Moves the mouse over recording windows and reads the thread's cursor back with GetCursor.
// Cursors are compared by handle, which works because loading the same stock cursor twice gives
// the same handle, as the first test checks.
class Cursor : public test::WindowTest {};

TEST_F(Cursor, StockCursorsLoadAndTheThreadKeepsTheOneSet)
{
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);

    // None of these may load: a string name, two numeric names and IDC_ARROW itself when asked of
    // a module. The stock arrow comes only with a null instance.
    const struct {
        HINSTANCE instance;
        LPCSTR name;
    } kMissing[] = {{nullptr, "Pointer"}, {nullptr, MAKEINTRESOURCEA(32511)}, {nullptr, MAKEINTRESOURCEA(32516)},
                    {GetModuleHandleA(nullptr), IDC_ARROW}};
    for (const auto& c : kMissing) {
        // Clears the previous case's error, which would otherwise satisfy the check below.
        SetLastError(0);
        EXPECT_EQ(LoadCursorA(c.instance, c.name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    }

    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    HBRUSH notACursor = CreateSolidBrush(0);
    // A live handle of the wrong kind is refused, and the current cursor stays. The null answer
    // means failure here, unlike the last call of this test, where a null cursor is accepted and
    // the answer is the previous one.
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(notACursor)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
    EXPECT_EQ(GetCursor(), wait);
    DeleteObject(notACursor);
    EXPECT_EQ(SetCursor(nullptr), wait);
}

TEST_F(Cursor, MovingTheMouseShowsTheCursorTheWindowsUnderItChoose)
{
    // The cursor set through GCLP_HCURSOR belongs to the class, not to one window. Separate
    // classes keep the "plain" child without a cursor of its own.
    Recorder::Register("IBeamClass");
    Recorder::Register("CrossClass");
    HWND top = MakeWindow("top", WS_POPUP | WS_CAPTION | WS_VISIBLE, nullptr, 0, 0, 300, 200, "IBeamClass");
    MakeWindow("plain", WS_CHILD | WS_VISIBLE, top, 0, 0, 100, 50);
    HWND cross = MakeWindow("cross", WS_CHILD | WS_VISIBLE, top, 150, 0, 100, 50, "CrossClass");
    SetClassLongPtrA(top, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursorA(nullptr, IDC_IBEAM)));
    SetClassLongPtrA(cross, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursorA(nullptr, IDC_CROSS)));
    POINT client{};
    // Injected mouse positions are in screen coordinates, so the cases are offsets from the client
    // origin. Five pixels above it falls in the caption.
    ClientToScreen(top, &client);

    const struct {
        const char* where;
        POINT at;
        LPCSTR cursor;
    } kCases[] = {
        {"a child without a cursor shows its parent's", {client.x + 10, client.y + 10}, IDC_IBEAM},
        {"a child's own cursor replaces its parent's", {client.x + 160, client.y + 10}, IDC_CROSS},
        {"the parent's client area", {client.x + 10, client.y + 100}, IDC_IBEAM},
        {"the caption", {client.x + 10, client.y - 5}, IDC_ARROW},
    };
    for (const auto& c : kCases) {
        // Starts each case with no cursor, so a move that sets nothing can't pass on the last
        // case's shape.
        SetCursor(nullptr);
        vl::user::InjectMouse(WM_MOUSEMOVE, c.at);
        test::Pump();
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.cursor)) << c.where;
    }

    // A parent that answers TRUE keeps its choice over every child.
    Recorder::Get().On("top", WM_SETCURSOR, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        return TRUE;
    });
    vl::user::InjectMouse(WM_MOUSEMOVE, {client.x + 160, client.y + 10});
    test::Pump();
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
}

} // namespace
