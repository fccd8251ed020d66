// The online-service record and its managers.
#pragma once

#include "ConnectInfoMgr.h"
#include "DialInfoMgr.h"

// Online-service record (2788 bytes). Fields not named here belong to the pages that edit them.
constexpr size_t kOnlineServiceRecordSize = 2788;
constexpr size_t kOnlineServiceDevice = 0;
constexpr size_t kOnlineServiceDialing = 424;
constexpr size_t kOnlineServiceExtra = 1352;
constexpr size_t kOnlineServiceExtraSize = 1436;
constexpr size_t kOnlineServiceExtraBase = 26;   // where the extra base's part of the block starts
static_assert(kOnlineServiceDevice + sizeof(CONNECT_INFO) == kOnlineServiceDialing);
static_assert(kOnlineServiceDialing + kDialInfoSize <= kOnlineServiceExtra);
static_assert(kOnlineServiceExtra + kOnlineServiceExtraSize == kOnlineServiceRecordSize);

class COnlineServiceExtraBaseMgr : public virtual CDataManager {
public:
    COnlineServiceExtraBaseMgr(BYTE* block, BOOL constructVirtualBase);
    COnlineServiceExtraBaseMgr(const COnlineServiceExtraBaseMgr&) = delete;
    ~COnlineServiceExtraBaseMgr() override;

    BYTE* GetBaseBlock() const { return m_pBaseBlock; }

private:
    BYTE* m_pBaseBlock;
};

// No setters: gives the pages a linked manager to mark after writing the extra block.
class COnlineServiceExtraDataMgr : public COnlineServiceExtraBaseMgr {
public:
    COnlineServiceExtraDataMgr(BYTE* block, BOOL constructVirtualBase);
    ~COnlineServiceExtraDataMgr() override;

    // The whole extra block.
    BYTE* GetBlock() const { return m_pBlock; }

private:
    BYTE* m_pBlock;
};

class COnlineServiceDataMgr : public virtual CDataManager {
public:
    COnlineServiceDataMgr(BYTE* record, BOOL constructVirtualBase);
    COnlineServiceDataMgr(const COnlineServiceDataMgr&) = delete;
    ~COnlineServiceDataMgr() override;

    BYTE* GetRecord() const { return m_pRecord; }
    CConnectInfoMgr* GetConnectInfo() { return &m_device; }
    CDialInfoMgr* GetDialInfo() { return &m_dialing; }
    COnlineServiceExtraDataMgr* GetExtra() { return &m_extra; }

private:
    BYTE* m_pRecord;
    CConnectInfoMgr m_device;
    CDialInfoMgr m_dialing;
    COnlineServiceExtraDataMgr m_extra;
};
