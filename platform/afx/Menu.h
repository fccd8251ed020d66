// The framework's object for a menu handle. Only the handle side lives here so far: the
// commands' update objects and WM_INITMENUPOPUP handlers carry a CMenu*.
#pragma once

#include "Object.h"
#include "user/user.h"

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    ~CMenu() override { Detach(); }

    // The calling thread's object for hMenu; a temporary one, freed at idle time, when none
    // was attached. NULL for a NULL handle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    HMENU GetSafeHmenu() const { return SafeHandle(this); }
    static HMENU SafeHandle(const CMenu* pMenu) { return pMenu ? pMenu->m_hMenu : nullptr; }
    operator HMENU() const { return GetSafeHmenu(); }

    HMENU m_hMenu = nullptr;
};
