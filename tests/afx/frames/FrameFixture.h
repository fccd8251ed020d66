// The fixture of the frame tests: an application on this thread (frames route to it and
// idle time starts from it), the test frame loaded from the resources, and the help calls
// the frame makes.
#pragma once

#include "TestFrame.h"

#include "user/WinHelpSeams.h"
#include "user/support/WindowTest.h"

#include <string>
#include <vector>

namespace test {

class FrameTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_app.SetModuleNames(::GetModuleHandleA(nullptr));
        vl::user::ClearWinHelpCalls();
    }

    // A shown frame of 400 x 300 client pixels.
    CTestFrame* MakeFrame()
    {
        CTestFrame* pFrame = new CTestFrame;
        if (!pFrame->LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW))
            return nullptr;
        CRect window, client;
        pFrame->GetWindowRect(&window);
        pFrame->GetClientRect(&client);
        pFrame->SetWindowPos(nullptr, 10, 10, 400 + window.Width() - client.Width(),
                             300 + window.Height() - client.Height(), SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        Pump();
        return pFrame;
    }

    // Pumps as the application's loop does: each message offered to the frames it is for first.
    void PumpThroughFrames()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!m_app.PreTranslateMessage(&msg))
                ::DispatchMessageA(&msg);
        }
    }

    // A window's rectangle in its parent's client coordinates.
    static CRect PlaceOf(const CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, ::GetParent(wnd.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static std::string TextOf(HWND hWnd)
    {
        char text[256] = {};
        ::GetWindowTextA(hWnd, text, sizeof text);
        return text;
    }

    CWinApp m_app;
    // The help engine's calls since the test began.
    static std::vector<vl::user::WinHelpCall> Help() { return vl::user::WinHelpCalls(); }
};

} // namespace test
