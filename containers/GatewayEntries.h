// The entries of Gateway: the devices in use of both device arrays, the gateway's short
// identifier, and the gateway program run with the item.
#pragma once

#include "KindEntries.h"
#include "ItemSheets.h"

#include "vlwiz32.h"

class CGatewayEntry : public CKindItemEntry<CGatewayPropertySheet, GATEWAY_ENTRY_SUBMENU, 2> {
public:
    CGatewayEntry(CSerialObject* pItem, CSerialContainer* pContainer);

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;

    void OnRunGateway();
    DECLARE_MESSAGE_MAP()
};

class CGatewayNewEntry : public CKindNewItemEntry<CGatewayEntry, CGatewayPropertySheet, GatewayWizard,
                                                  IDS_GATEWAY_NEW_ITEM> {
public:
    using CKindNewItemEntry::CKindNewItemEntry;
};
