// What the containers of the item-file kinds share but their data: the kind's object
// manager, its item entries (image 0) and its new-item row (image 1).
#pragma once

#include "SerialContainer.h"
#include "SerialEntries.h"

template <class TEntry, class TNewEntry, class TManager>
class CKindSerialContainer : public CSerialContainer {
public:
    CItemEntry* WrapRecord(CSerialObject* pItem) override
    {
        return NewEntryOf<TEntry>(0, pItem, static_cast<CSerialContainer*>(this));
    }
    CAbsSerializedObjectMgr* CreateObjectMgr() override { return new TManager; }
    CItemEntry* CreateNewItemEntry() override { return NewEntryOf<TNewEntry>(1, static_cast<CSerialContainer*>(this)); }

protected:
    // Both outlive the container (the kinds keep them static).
    CKindSerialContainer(const SerialKindTable& kind, LPCSTR lpszProfileSection) : CSerialContainer(kind)
    {
        m_pszProfileSection = lpszProfileSection;
    }
};
