/*
 * Lays managers over one online-service record in the caller's buffer: each part keeps a pointer
 * into it and owns no copy, so the record must outlive them.
 */
#include "OnlineServiceDataMgr.h"

COnlineServiceExtraBaseMgr::COnlineServiceExtraBaseMgr(BYTE* block, BOOL) : m_pBaseBlock(block) {}

COnlineServiceExtraBaseMgr::~COnlineServiceExtraBaseMgr() = default;

// The base part begins 26 bytes into the extra block, at byte 1378 of the record (1352 + 26).
COnlineServiceExtraDataMgr::COnlineServiceExtraDataMgr(BYTE* block, BOOL)
    : COnlineServiceExtraBaseMgr(BlockAt(block, kOnlineServiceExtraBase), FALSE), m_pBlock(block)
{
}

COnlineServiceExtraDataMgr::~COnlineServiceExtraDataMgr() = default;

COnlineServiceDataMgr::COnlineServiceDataMgr(BYTE* record, BOOL)
    : m_pRecord(record),
      m_device(reinterpret_cast<CONNECT_INFO*>(BlockAt(record, kOnlineServiceDevice)), TRUE),
      m_dialing(BlockAt(record, kOnlineServiceDialing), TRUE),
      m_extra(BlockAt(record, kOnlineServiceExtra), TRUE)
{
    m_device.SetParent(this);
    m_dialing.SetParent(this);
    m_extra.SetParent(this);
}

COnlineServiceDataMgr::~COnlineServiceDataMgr() = default;
