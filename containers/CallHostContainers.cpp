/*
 * Gives each call-host container its own profile section name.
 */
#include "CallHostContainers.h"

CRemoteCtrlContainer::CRemoteCtrlContainer()
{
    m_pszProfileSection = "RemoteCtrlPrefs";
}

CFileXferContainer::CFileXferContainer()
{
    m_pszProfileSection = "FileXferPrefs";
}
