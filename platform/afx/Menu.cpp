/*
 * Looks up, attaches and detaches menu objects in the map held by the calling thread's state, so
 * each thread works with its own attachments.
 */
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
    return AfxGetThreadState()->m_menuMap.Attach(this, hMenu);
}

HMENU CMenu::Detach()
{
    return AfxGetThreadState()->m_menuMap.Detach(this);
}
