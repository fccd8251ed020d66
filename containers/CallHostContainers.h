// The Remote Control and File Transfer containers: the call-host container with the kind's
// profile section and entries.
#pragma once

#include "SerialContainer.h"

class CRemoteCtrlContainer : public CCallHostContainer {
public:
    CRemoteCtrlContainer();
    CItemEntry* WrapRecord(CSerialObject* pItem) override;
    CItemEntry* CreateNewItemEntry() override;
};

class CFileXferContainer : public CCallHostContainer {
public:
    CFileXferContainer();
    CItemEntry* WrapRecord(CSerialObject* pItem) override;
    CItemEntry* CreateNewItemEntry() override;
};
