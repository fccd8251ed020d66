// The Remote Control and File Transfer containers: the call-host container with the kind's
// profile section and entries.
#pragma once

#include "CallHostEntries.h"
#include "KindContainer.h"

class CRemoteCtrlContainer : public CKindEntriesContainer<CCallHostContainer, CRemoteCtrlEntry, CRemoteCtrlNewEntry> {
public:
    CRemoteCtrlContainer();
};

class CFileXferContainer : public CKindEntriesContainer<CCallHostContainer, CFileXferEntry, CFileXferNewEntry> {
public:
    CFileXferContainer();
};
