// Inside the framework: while one of these lives, the next window the calling thread creates
// is attached to pWnd before its first message, whoever creates it (CreateEx, the dialog
// manager).
#pragma once

#include "Wnd.h"

class AfxWindowCreateHook {
public:
    explicit AfxWindowCreateHook(CWnd* pWnd);
    ~AfxWindowCreateHook();
    AfxWindowCreateHook(const AfxWindowCreateHook&) = delete;
    AfxWindowCreateHook& operator=(const AfxWindowCreateHook&) = delete;

private:
    CWnd* m_pWnd;
    CWnd* m_pOuterInit;  // a creation this one is nested in
};
