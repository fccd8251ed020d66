// The Be-a-Host container: its item files, three columns, images and sort commands.
#pragma once

#include "SerialContainer.h"

class CBeHostContainer : public CSerialContainer {
public:
    CBeHostContainer();

    CItemEntry* WrapRecord(CSerialObject* pItem) override;
    CAbsSerializedObjectMgr* CreateObjectMgr() override;
    CItemEntry* CreateNewItemEntry() override;

protected:
    void OnSortByDevices() { SortBy(1); }
    void OnSortByCallers() { SortBy(2); }
    DECLARE_MESSAGE_MAP()
};
