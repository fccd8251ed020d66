#include "CallHostContainers.h"

#include "CallHostEntries.h"

CRemoteCtrlContainer::CRemoteCtrlContainer()
{
    m_pszProfileSection = "RemoteCtrlPrefs";
}

CItemEntry* CRemoteCtrlContainer::WrapRecord(CSerialObject* pItem)
{
    return NewEntryOf<CRemoteCtrlEntry>(0, pItem, static_cast<CSerialContainer*>(this));
}

CItemEntry* CRemoteCtrlContainer::CreateNewItemEntry()
{
    return NewEntryOf<CRemoteCtrlNewEntry>(1, static_cast<CSerialContainer*>(this));
}

CFileXferContainer::CFileXferContainer()
{
    m_pszProfileSection = "FileXferPrefs";
}

CItemEntry* CFileXferContainer::WrapRecord(CSerialObject* pItem)
{
    return NewEntryOf<CFileXferEntry>(0, pItem, static_cast<CSerialContainer*>(this));
}

CItemEntry* CFileXferContainer::CreateNewItemEntry()
{
    return NewEntryOf<CFileXferNewEntry>(1, static_cast<CSerialContainer*>(this));
}
