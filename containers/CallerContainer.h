// The Callers container: its item files, two columns and images; no sort command of its
// own. It keeps no state outside the object, so the Be-a-Host callers page can hold one of
// its own beside the main window's.
#pragma once

#include "CallerEntries.h"
#include "KindContainer.h"

class CCallerContainer : public CKindSerialContainer<CCallerEntry, CCallerNewEntry, CCallerObjectMgr> {
public:
    CCallerContainer();
};
