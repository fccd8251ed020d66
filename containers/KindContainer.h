// What the containers of the item-file kinds share but their data: their item entries (image
// 0) and their new-item row (image 1), and for the kinds with a manager of their own, that
// manager and the kind's table.
#pragma once

#include "SerialContainer.h"
#include "SerialEntries.h"

// The kind's entries over a container base (CSerialContainer, or CCallHostContainer for the
// two kinds that share the call-host files).
template <class TBase, class TEntry, class TNewEntry>
class CKindEntriesContainer : public TBase {
public:
    CItemEntry* WrapRecord(CSerialObject* pItem) override
    {
        return NewEntryOf<TEntry>(0, pItem, static_cast<CSerialContainer*>(this));
    }
    CItemEntry* CreateNewItemEntry() override { return NewEntryOf<TNewEntry>(1, static_cast<CSerialContainer*>(this)); }

protected:
    using TBase::TBase;
};

template <class TEntry, class TNewEntry, class TManager>
class CKindSerialContainer : public CKindEntriesContainer<CSerialContainer, TEntry, TNewEntry> {
public:
    CAbsSerializedObjectMgr* CreateObjectMgr() override { return new TManager; }

protected:
    // Both outlive the container (the kinds keep them static).
    CKindSerialContainer(const SerialKindTable& kind, LPCSTR lpszProfileSection)
        : CKindEntriesContainer<CSerialContainer, TEntry, TNewEntry>(kind)
    {
        this->m_pszProfileSection = lpszProfileSection;
    }
};
