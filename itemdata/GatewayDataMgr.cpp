/*
 * Lays two device array managers over one gateway record and makes itself their parent, so a mark
 * on either array reaches this manager.
 */
#include "GatewayDataMgr.h"

CGatewayDataMgr::CGatewayDataMgr(BYTE* record, BOOL)
    : m_pRecord(record),
      m_firstDevices(reinterpret_cast<CONNECT_INFO*>(BlockAt(record, kGatewayFirstDevices)),
                     kGatewayDeviceCount),
      m_secondDevices(reinterpret_cast<CONNECT_INFO*>(BlockAt(record, kGatewaySecondDevices)),
                      kGatewayDeviceCount)
{
    m_firstDevices.SetParent(this);
    m_secondDevices.SetParent(this);
}

CGatewayDataMgr::~CGatewayDataMgr() = default;
