// The item classes, one per kind: an item object with its kind record and the kind data
// manager over that record, whose CDataManager holds the item's modified state.
#pragma once

#include "BeHostDataMgr.h"
#include "CallHostDataMgr.h"
#include "CallerDataMgr.h"
#include "GatewayDataMgr.h"
#include "OnlineServiceDataMgr.h"
#include "SerialObject.h"

// Holds the kind record; a base of its own so the record is zeroed before any manager is
// built over it.
template <size_t kSize>
struct CKindRecordStore {
    BYTE m_kindRecord[kSize]{};
};

template <class TKindDataMgr, size_t kRecordSize>
class CItemObject : private CKindRecordStore<kRecordSize>, public TKindDataMgr, public CSerialObject {
public:
    BYTE* KindRecord() { return this->m_kindRecord; }

protected:
    explicit CItemObject(CAbsSerializedObjectMgr* manager)
        : TKindDataMgr(this->m_kindRecord, FALSE), CSerialObject(manager)
    {
    }
};

class CBeHost : public CItemObject<CBeHostDataMgr, kBeHostRecordSize> {
public:
    explicit CBeHost(CAbsSerializedObjectMgr* manager) : CItemObject(manager) {}
};

class CCaller : public CItemObject<CCallerDataMgr, kCallerRecordSize> {
public:
    explicit CCaller(CAbsSerializedObjectMgr* manager) : CItemObject(manager) {}
};

class CCallHost : public CItemObject<CCallHostDataMgr, kCallHostRecordSize> {
public:
    explicit CCallHost(CAbsSerializedObjectMgr* manager) : CItemObject(manager) {}
};

class CGateway : public CItemObject<CGatewayDataMgr, kGatewayRecordSize> {
public:
    explicit CGateway(CAbsSerializedObjectMgr* manager) : CItemObject(manager) {}
};

class COnlineService : public CItemObject<COnlineServiceDataMgr, kOnlineServiceRecordSize> {
public:
    explicit COnlineService(CAbsSerializedObjectMgr* manager) : CItemObject(manager) {}
};
