// The Online Service container: its item files, four columns, images and sort commands.
#pragma once

#include "KindContainer.h"
#include "OnlineSvcEntries.h"

class COnlineSvcContainer : public CKindSerialContainer<COnlineSvcEntry, COnlineSvcNewEntry, COnlineServiceObjectMgr> {
public:
    COnlineSvcContainer();

protected:
    void OnSortByPhone() { SortBy(1); }
    void OnSortByTerminal() { SortBy(2); }
    void OnSortByProtocol() { SortBy(3); }
    DECLARE_MESSAGE_MAP()
};
