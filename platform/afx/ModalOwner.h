// Inside the framework: the owner a dialog or message box gets (CWnd::GetSafeOwner_) and,
// for as long as this lives, that owner's top-level window kept from input when the owner
// is one of its pop-ups (the dialog manager disables the owner itself).
#pragma once

#include "Wnd.h"

class AfxModalOwner {
public:
    explicit AfxModalOwner(HWND hParent);
    ~AfxModalOwner();
    AfxModalOwner(const AfxModalOwner&) = delete;
    AfxModalOwner& operator=(const AfxModalOwner&) = delete;

    HWND Owner() const { return m_hWndOwner; }

private:
    HWND m_hWndOwner;
    HWND m_hWndDisabledTop = nullptr;
};
