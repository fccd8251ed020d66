// A small program that a script drives from outside: a window with an edit and a list.
#include "kernel/ProgramEntry.h"
#include "user/listcontrols.h"
#include "user/user.h"

#include <initializer_list>

namespace {

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND Child(HWND parent, const char* cls, DWORD style, int y, int height, int id)
{
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, y, 200, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.lpszClassName = "ScriptedMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, "ScriptedMain", "Scripted", WS_OVERLAPPEDWINDOW, 0, 0, 300, 240, nullptr, nullptr,
                                instance, nullptr);
    Child(main, "Edit", 0, 10, 24, 100);
    HWND list = Child(main, "ListBox", LBS_NOTIFY, 50, 100, 101);
    for (const char* row : {"one", "two", "three"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    ShowWindow(main, show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
