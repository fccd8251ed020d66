// The entries of Online Service: the phone number (none for a network device), the terminal
// emulation and the file-transfer protocol, and the online-service program run with the item.
#pragma once

#include "KindEntries.h"
#include "ItemSheets.h"

#include "vlwiz32.h"

class COnlineSvcEntry : public CKindItemEntry<COnlineSvcPropertySheet, ONLINESVC_ENTRY_SUBMENU, 3> {
public:
    COnlineSvcEntry(CSerialObject* pItem, CSerialContainer* pContainer);

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;

    void OnConnect();
    DECLARE_MESSAGE_MAP()
};

class COnlineSvcNewEntry : public CKindNewItemEntry<COnlineSvcEntry, COnlineSvcPropertySheet, CallOnlineServiceWizard,
                                                    IDS_ONLINESVC_NEW_ITEM> {
public:
    using CKindNewItemEntry::CKindNewItemEntry;
};
