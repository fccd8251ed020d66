// A program for the desktop tests to start. Its first argument says what it does:
//   window CLASS CAPTION  shows a minimised window of CLASS under CAPTION behind an active
//                         one and runs until that window is closed; its exit code then
//                         says whether it was restored (1), the foreground window (2) and
//                         on top (4). WM_COMMAND and the registered message
//                         "VlDesktopPing" set its caption to "<name> <wParam> <lParam>".
//   lonely CLASS          makes a top-level window of CLASS and ends: 0 when it was made
//   env NAME              ends with 1 when the variable NAME is set, 0 when it is not
#include "user/user.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND g_target = nullptr;
UINT g_ping = 0;

void ShowParameters(HWND hwnd, const char* name, WPARAM wParam, LPARAM lParam)
{
    const std::string text = std::string(name) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
    SetWindowTextA(hwnd, text.c_str());
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        ShowParameters(hwnd, "command", wParam, lParam);
        return 0;
    }
    if (message == g_ping && g_ping) {
        ShowParameters(hwnd, "ping", wParam, lParam);
        return 0;
    }
    if (message == WM_CLOSE) {
        const int state = (IsIconic(hwnd) ? 0 : 1) | (GetForegroundWindow() == hwnd ? 2 : 0) |
                          (GetTopWindow(nullptr) == hwnd ? 4 : 0);
        DestroyWindow(hwnd);
        PostQuitMessage(state);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Register(const char* name)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

int RunWindow(const char* className, const char* caption)
{
    g_ping = RegisterWindowMessageA("VlDesktopPing");
    if (!Register(className) || !Register("VlDesktopCompanion"))
        return 100;
    g_target = CreateWindowExA(0, className, caption, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    HWND companion = CreateWindowExA(0, "VlDesktopCompanion", "Companion", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                     nullptr, nullptr, nullptr, nullptr);
    if (!g_target || !companion)
        return 101;
    ShowWindow(g_target, SW_SHOWMINNOACTIVE);
    ShowWindow(companion, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return static_cast<int>(msg.wParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "window") == 0)
        return RunWindow(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "lonely") == 0) {
        return Register(argv[2]) &&
                       CreateWindowExA(0, argv[2], "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr)
                   ? 0
                   : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "env") == 0)
        return std::getenv(argv[2]) ? 1 : 0;
    std::fprintf(stderr, "desktop child: unknown arguments\n");
    return 99;
}
