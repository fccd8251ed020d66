// The fixture of the standard controls' tests: a recording parent window that is active,
// controls made in it, what it heard from them, and input as a user gives it.
#pragma once

#include "user/support/Keys.h"
#include "user/support/WindowTest.h"

#include "user/Input.h"

#include <map>
#include <string>
#include <vector>

namespace test {

class ControlTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeWindow("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 400, 300);
        SetForegroundWindow(m_parent);
        Pump();
    }

    HWND Make(const char* cls, DWORD style, const char* text = "", int id = 10, RECT at = {10, 10, 160, 34},
              DWORD exStyle = 0)
    {
        return CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, m_parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    // The notification codes the parent has had in WM_COMMAND since the last Clear, as
    // "id:NAME" (or "id:code" for a code without a name here).
    std::vector<std::string> Heard()
    {
        static const std::map<std::string, std::map<WORD, const char*>> names = {
            {"Edit", {{EN_SETFOCUS, "EN_SETFOCUS"}, {EN_KILLFOCUS, "EN_KILLFOCUS"}, {EN_CHANGE, "EN_CHANGE"},
                      {EN_UPDATE, "EN_UPDATE"}, {EN_MAXTEXT, "EN_MAXTEXT"}}},
            {"ListBox", {{LBN_SELCHANGE, "LBN_SELCHANGE"}, {LBN_DBLCLK, "LBN_DBLCLK"}, {LBN_SETFOCUS, "LBN_SETFOCUS"},
                         {LBN_KILLFOCUS, "LBN_KILLFOCUS"}}},
            {"ComboBox", {{CBN_SELCHANGE, "CBN_SELCHANGE"}, {CBN_DBLCLK, "CBN_DBLCLK"}, {CBN_SETFOCUS, "CBN_SETFOCUS"},
                          {CBN_KILLFOCUS, "CBN_KILLFOCUS"}, {CBN_EDITCHANGE, "CBN_EDITCHANGE"},
                          {CBN_EDITUPDATE, "CBN_EDITUPDATE"}, {CBN_DROPDOWN, "CBN_DROPDOWN"},
                          {CBN_CLOSEUP, "CBN_CLOSEUP"}, {CBN_SELENDOK, "CBN_SELENDOK"},
                          {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}}},
        };
        std::vector<std::string> out;
        for (const Logged& l : Recorder::Get().Of("parent", WM_COMMAND)) {
            char cls[32] = {};
            GetClassNameA(reinterpret_cast<HWND>(l.lParam), cls, sizeof cls);
            const WORD code = HIWORD(l.wParam);
            auto byClass = names.find(cls);
            std::string name = std::to_string(code);
            if (byClass != names.end() && byClass->second.count(code))
                name = byClass->second.at(code);
            out.push_back(std::to_string(LOWORD(l.wParam)) + ":" + name);
        }
        return out;
    }

    // The child of `parent` with control id `id`.
    static HWND Child(HWND parent, int id)
    {
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == id)
                return child;
        }
        return nullptr;
    }

    static std::string Text(HWND hwnd)
    {
        char buffer[512] = {};
        GetWindowTextA(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    static void Key(UINT vk, bool down)
    {
        vl::user::InjectKey(vk, down);
        Pump();
    }

    // A key pressed and released, with Shift or Ctrl held when asked.
    static void Press(UINT vk, UINT modifier = 0)
    {
        InjectPress(modifier ? std::vector<UINT>{modifier} : std::vector<UINT>{}, vk);
        Pump();
    }

    static void Type(const std::string& text)
    {
        for (char c : text) {
            UINT vk = 0;
            bool shift = false;
            if (!vl::user::KeyForChar(c, &vk, &shift)) {
                vl::user::InjectChar(c);
                Pump();
                continue;
            }
            Press(vk, shift ? VK_SHIFT : 0);
        }
    }

    // A left click at a client point of `hwnd`.
    static void Click(HWND hwnd, POINT at)
    {
        ClientToScreen(hwnd, &at);
        vl::user::InjectMouse(WM_LBUTTONDOWN, at);
        vl::user::InjectMouse(WM_LBUTTONUP, at);
        Pump();
    }

    HWND m_parent = nullptr;
};

} // namespace test
