// The entries of Callers: whether the caller is called back. A caller runs no program, so
// its first command, and so Enter, opens its properties.
#pragma once

#include "KindEntries.h"
#include "ItemSheets.h"

#include "vlwiz32.h"

class CCallerEntry : public CKindItemEntry<CCallerPropertySheet, CALLER_ENTRY_SUBMENU, 1> {
public:
    CCallerEntry(CSerialObject* pItem, CSerialContainer* pContainer);

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;
};

class CCallerNewEntry : public CKindNewItemEntry<CCallerEntry, CCallerPropertySheet, CallerWizard, IDS_CALLER_NEW_ITEM> {
public:
    using CKindNewItemEntry::CKindNewItemEntry;
};
