// The entries of Be-a-Host: the devices in use joined by the user's list separator, the
// callers directory, and the host program started with the item.
#pragma once

#include "ItemSheets.h"
#include "KindEntries.h"

#include "vlwiz32.h"

class CBeHostEntry : public CKindItemEntry<CBeHostPropertySheet, BEHOST_ENTRY_SUBMENU, 2> {
public:
    CBeHostEntry(CSerialObject* pItem, CSerialContainer* pContainer);

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;

    void OnRunHost();
    DECLARE_MESSAGE_MAP()
};

class CBeHostNewEntry
    : public CKindNewItemEntry<CBeHostEntry, CBeHostPropertySheet, BeAHostWizard, IDS_BEHOST_NEW_ITEM> {
public:
    using CKindNewItemEntry::CKindNewItemEntry;
};
