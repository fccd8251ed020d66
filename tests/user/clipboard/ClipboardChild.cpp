// A program for the clipboard tests to start. Its first argument says what it does:
//   drop CLASS PATH...    copies the paths as CF_HDROP, owned by a window of CLASS, and runs
//                         until that window is closed; WM_DESTROYCLIPBOARD sets its caption
//                         to "destroyed"
//   copy TEXT NAME...     puts TEXT on the clipboard under each registered format NAME
//   hold MARKER           opens the clipboard, makes the file MARKER and closes the
//                         clipboard once MARKER is gone
// It ends with 0 when all went well.
#include "user/user.h"

#include "kernel/globalmem.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROYCLIPBOARD) {
        SetWindowTextA(hwnd, "destroyed");
        return 0;
    }
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Put(UINT format, HGLOBAL block)
{
    return block && SetClipboardData(format, block) == block;
}

HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block) {
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    return block;
}

int Drop(const char* className, const std::vector<std::string>& paths)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = className;
    if (!RegisterClassA(&wc))
        return 100;
    HWND owner = CreateWindowExA(0, className, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    if (!owner || !OpenClipboard(owner))
        return 101;
    const bool put = EmptyClipboard() && Put(CF_HDROP, vl::user::MakeDropFiles(paths));
    if (!CloseClipboard() || !put)
        return 102;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return static_cast<int>(msg.wParam);
}

int Copy(const std::string& text, const std::vector<std::string>& names)
{
    if (!OpenClipboard(nullptr))
        return 100;
    bool put = EmptyClipboard();
    for (const std::string& name : names)
        put = put && Put(RegisterClipboardFormatA(name.c_str()), TextBlock(text));
    return CloseClipboard() && put ? 0 : 101;
}

int Hold(const std::string& marker)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!OpenClipboard(nullptr)) {
        if (std::chrono::steady_clock::now() > deadline)
            return 100;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::ofstream(marker) << "held";
    while (std::filesystem::exists(marker)) {
        if (std::chrono::steady_clock::now() > deadline)
            return 101;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return CloseClipboard() ? 0 : 102;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> rest(argv + std::min(argc, 3), argv + argc);
    if (argc >= 3 && std::strcmp(argv[1], "drop") == 0)
        return Drop(argv[2], rest);
    if (argc >= 3 && std::strcmp(argv[1], "copy") == 0)
        return Copy(argv[2], rest);
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return Hold(argv[2]);
    std::fprintf(stderr, "clipboard child: unknown arguments\n");
    return 99;
}
