// The fixture of the framework's dialog tests: the window fixture, message boxes recorded
// instead of shown, and the resource handle given back at the end.
#pragma once

#include "DialogIds.h"

#include "afx/afxwin.h"
#include "user/support/WindowTest.h"

#include <functional>
#include <string>
#include <vector>

extern "C" int AfxDialogResourcesMarker();

namespace test {

struct ShownBox {
    HWND hOwner;
    std::string text;
};

inline std::vector<ShownBox>& ShownBoxes()
{
    static std::vector<ShownBox> shown;
    return shown;
}

class AfxDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        AfxDialogResourcesMarker();
        ShownBoxes().clear();
        m_pfnOldBox = AfxSetMessageBoxHandler([](HWND hOwner, LPCSTR lpszText, LPCSTR, UINT) {
            ShownBoxes().push_back({hOwner, lpszText ? lpszText : ""});
            return IDOK;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHandler(m_pfnOldBox);
        AfxSetResourceHandle(nullptr);
        WindowTest::TearDown();
    }

    AFX_MESSAGEBOX_HANDLER m_pfnOldBox = nullptr;
};

// A dialog whose OnInitDialog runs what the test gives it, typically posting the input
// that the modal loop then delivers.
class CScriptedDialog : public CDialog {
public:
    using CDialog::CDialog;
    std::function<void(CScriptedDialog&)> m_onInit;
    static constexpr UINT kStepMessage = WM_APP + 1;
    std::vector<std::function<void(CScriptedDialog&)>> m_steps;

    BOOL OnInitDialog() override
    {
        const BOOL bResult = CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return bResult;
    }
    // Runs `step` once the modal loop delivers it.
    void PostStep(std::function<void(CScriptedDialog&)> step)
    {
        m_steps.push_back(std::move(step));
        ::PostMessageA(m_hWnd, kStepMessage, 0, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kStepMessage || m_steps.empty())
            return CDialog::WindowProc(message, wParam, lParam);
        auto step = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        step(*this);
        return 0;
    }
    // Posts a key press to control nID (0: the dialog), as the user's typing reaches it.
    void PostKey(int nID, UINT vk)
    {
        HWND hTarget = nID ? ::GetDlgItem(m_hWnd, nID) : m_hWnd;
        ::PostMessageA(hTarget, WM_KEYDOWN, vk, 0);
        ::PostMessageA(hTarget, WM_KEYUP, vk, 0);
    }
    void PostCommand(int nID)
    {
        ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, nID)));
    }
};

} // namespace test
