// The Gateway container: its item files, three columns, images, sort commands and its own
// menu for several selected items.
#pragma once

#include "GatewayEntries.h"
#include "KindContainer.h"

class CGatewayContainer : public CKindSerialContainer<CGatewayEntry, CGatewayNewEntry, CGatewayObjectMgr> {
public:
    CGatewayContainer();

protected:
    void OnSortByDevices() { SortBy(1); }
    void OnSortById() { SortBy(2); }
    DECLARE_MESSAGE_MAP()
};
