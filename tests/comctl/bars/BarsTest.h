// The fixture of the bar tests: a visible form that records what its controls tell it, and
// the window target that drives them as a user would.
#pragma once

#include "user/support/WindowTest.h"

#include "automation/WindowDump.h"
#include "automation/WindowTarget.h"
#include "comctl/comctl.h"

#include <string>
#include <vector>

namespace test {

class BarsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_form = MakeWindow("Form", WS_POPUP | WS_VISIBLE, nullptr, 10, 20, 400, 300);
        m_target.WaitIdle();
        Recorder::Get().Clear();
    }

    HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy, int id)
    {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_form,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    // The command ids of the WM_COMMANDs the form got, in order.
    static std::vector<int> Commands()
    {
        std::vector<int> ids;
        for (const Logged& l : Recorder::Get().Of("Form", WM_COMMAND))
            ids.push_back(LOWORD(l.wParam));
        return ids;
    }

    std::vector<std::string> Dump(HWND window) { return vl::automation::DumpWindowTree(m_target, window, false); }

    HWND m_form = nullptr;
    vl::automation::WindowTarget m_target;
};

} // namespace test
