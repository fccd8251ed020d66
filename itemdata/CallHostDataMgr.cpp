/*
 * Lays three managers over one call-host record, for its dialing block, its device and its extra
 * block, and makes the record's own manager the parent of each.
 */
#include "CallHostDataMgr.h"

CCallHostExtraDataMgr::CCallHostExtraDataMgr(BYTE* block, BOOL) : m_pBlock(block) {}

CCallHostExtraDataMgr::~CCallHostExtraDataMgr() = default;

CCallHostDataMgr::CCallHostDataMgr(BYTE* record, BOOL)
    : m_pRecord(record),
      m_dialing(BlockAt(record, kCallHostDialing), TRUE),
      m_device(reinterpret_cast<CONNECT_INFO*>(BlockAt(record, kCallHostDevice)), TRUE),
      m_extra(BlockAt(record, kCallHostExtra), TRUE)
{
    m_dialing.SetParent(this);
    m_device.SetParent(this);
    m_extra.SetParent(this);
}

CCallHostDataMgr::~CCallHostDataMgr() = default;
