// The remote-control (call-host) record and its managers.
#pragma once

#include "ConnectInfoMgr.h"
#include "DialInfoMgr.h"

// Call-host record (2364 bytes). Fields not named here belong to the pages that edit them.
constexpr size_t kCallHostRecordSize = 2364;
constexpr size_t kCallHostDialing = 36;
constexpr size_t kCallHostDevice = 964;
constexpr size_t kCallHostExtra = 1647;
constexpr size_t kCallHostExtraSize = 717;
constexpr size_t kCallHostDriveTable = 1764;   // 26 drive entries, inside the extra block
static_assert(kCallHostDialing + kDialInfoSize <= kCallHostDevice);
static_assert(kCallHostDevice + sizeof(CONNECT_INFO) <= kCallHostExtra);
static_assert(kCallHostExtra < kCallHostDriveTable);
static_assert(kCallHostExtra + kCallHostExtraSize == kCallHostRecordSize);

// No setters: gives the pages a linked manager to mark after writing the extra block.
class CCallHostExtraDataMgr : public virtual CDataManager {
public:
    CCallHostExtraDataMgr(BYTE* block, BOOL constructVirtualBase);
    CCallHostExtraDataMgr(const CCallHostExtraDataMgr&) = delete;
    ~CCallHostExtraDataMgr() override;

    BYTE* GetBlock() const { return m_pBlock; }

private:
    BYTE* m_pBlock;
};

class CCallHostDataMgr : public virtual CDataManager {
public:
    CCallHostDataMgr(BYTE* record, BOOL constructVirtualBase);
    CCallHostDataMgr(const CCallHostDataMgr&) = delete;
    ~CCallHostDataMgr() override;

    BYTE* GetRecord() const { return m_pRecord; }
    CDialInfoMgr* GetDialInfo() { return &m_dialing; }
    CConnectInfoMgr* GetConnectInfo() { return &m_device; }
    CCallHostExtraDataMgr* GetExtra() { return &m_extra; }

private:
    BYTE* m_pRecord;
    CDialInfoMgr m_dialing;
    CConnectInfoMgr m_device;
    CCallHostExtraDataMgr m_extra;
};
