// The Be-a-Host container: its item files, three columns, images and sort commands.
#pragma once

#include "BeHostEntries.h"
#include "KindContainer.h"

class CBeHostContainer : public CKindSerialContainer<CBeHostEntry, CBeHostNewEntry, CBeHostObjectMgr> {
public:
    CBeHostContainer();

protected:
    void OnSortByDevices() { SortBy(1); }
    void OnSortByCallers() { SortBy(2); }
    DECLARE_MESSAGE_MAP()
};
