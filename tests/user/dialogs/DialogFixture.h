// The fixture of dialog tests: the test module's templates, one dialog procedure whose
// answers a test sets per message, a log of the commands it got with the focus at that
// moment (clicks only: an edit's focus notices are not counted), and a pump that passes messages through IsDialogMessage as a dialog's loop does.
#pragma once

#include "user/support/WindowTest.h"

#include "module/dlgtest_ids.h"

#include "kernel/modules.h"
#include "user/Input.h"

#include <functional>
#include <map>
#include <vector>

extern "C" int DialogTestModuleMarker();

namespace test {

struct Command {
    int id;
    int code;
    HWND focus;
};

class DialogTest : public WindowTest {
public:
    using Answer = std::function<INT_PTR(HWND, WPARAM, LPARAM)>;

    void SetUp() override
    {
        WindowTest::SetUp();
        DialogTestModuleMarker();
        module = GetModuleHandleA("dlgtest.dll");
        ASSERT_NE(module, nullptr);
        // The edit, list and combo classes are other controls' business; plain windows stand in.
        for (const char* name : {"Edit", "ListBox", "ComboBox"}) {
            WNDCLASSA wc{};
            if (!GetClassInfoA(nullptr, name, &wc)) {
                wc.lpfnWndProc = DefWindowProcA;
                wc.lpszClassName = name;
                RegisterClassA(&wc);
            }
        }
        Current() = this;
        answers.clear();
        commands.clear();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        Current() = nullptr;
    }

protected:
    static DialogTest*& Current()
    {
        static DialogTest* current = nullptr;
        return current;
    }

    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        DialogTest* t = Current();
        if (!t)
            return FALSE;
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            t->commands.push_back({LOWORD(wParam), HIWORD(wParam), GetFocus()});
        auto it = t->answers.find(message);
        return it == t->answers.end() ? FALSE : it->second(dialog, wParam, lParam);
    }

    HWND Open(int id = IDD_ALL, HWND owner = nullptr)
    {
        HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCE(id), owner, Proc, 0);
        if (dialog) {
            ShowWindow(dialog, SW_SHOW);
            PumpDialog(dialog);
        }
        return dialog;
    }

public:
    static void PumpDialog(HWND dialog)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageA(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }

    // A key pressed and released, with Shift held when asked.
    static void Press(HWND dialog, UINT key, bool shift = false)
    {
        if (shift)
            vl::user::InjectKey(VK_SHIFT, true);
        vl::user::InjectKey(key, true);
        vl::user::InjectKey(key, false);
        if (shift)
            vl::user::InjectKey(VK_SHIFT, false);
        PumpDialog(dialog);
    }

    static void Click(HWND control)
    {
        RECT r;
        GetWindowRect(control, &r);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        vl::user::InjectMouse(WM_LBUTTONDOWN, at);
        vl::user::InjectMouse(WM_LBUTTONUP, at);
        PumpDialog(GetParent(control));
    }

protected:
    // The status window's class: a dialog class of the program's own.
    void RegisterStatusClass()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefDlgProcA;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hInstance = module;
        wc.lpszClassName = "cnvstat";
        RegisterClassA(&wc);
    }

    std::vector<int> CommandIds() const
    {
        std::vector<int> ids;
        for (const Command& c : commands)
            ids.push_back(c.id);
        return ids;
    }

    HINSTANCE module = nullptr;
    std::map<UINT, Answer> answers;
    std::vector<Command> commands;
};

} // namespace test
