#include "Menu.h"

#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return AfxGetThreadState()->m_menuMap.FromHandle(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return AfxGetThreadState()->m_menuMap.LookupPermanent(hMenu);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    AfxGetThreadState()->m_menuMap.SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu)
        AfxGetThreadState()->m_menuMap.RemoveHandle(hMenu);
    m_hMenu = nullptr;
    return hMenu;
}
