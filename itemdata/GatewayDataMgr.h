// The gateway record and its manager.
#pragma once

#include "ConnectInfoMgr.h"

// Gateway record (4404 bytes): two arrays of five connection devices, then the pages' fields.
constexpr size_t kGatewayRecordSize = 4404;
constexpr size_t kGatewayFirstDevices = 0;
// Five records of 424 bytes fill 2120 bytes, so the second array ends at 4240 and leaves 164 bytes
// for the pages' fields.
constexpr size_t kGatewaySecondDevices = 2120;
constexpr int kGatewayDeviceCount = 5;
static_assert(kGatewayFirstDevices + kGatewayDeviceCount * sizeof(CONNECT_INFO) == kGatewaySecondDevices);
static_assert(kGatewaySecondDevices + kGatewayDeviceCount * sizeof(CONNECT_INFO) <= kGatewayRecordSize);

// Owns the two array managers but not the record, which must outlive it. A memberwise copy would
// leave its arrays reporting to the source object.
class CGatewayDataMgr : public virtual CDataManager {
public:
    CGatewayDataMgr(BYTE* record, BOOL constructVirtualBase);
    CGatewayDataMgr(const CGatewayDataMgr&) = delete;
    ~CGatewayDataMgr() override;

    BYTE* GetRecord() const { return m_pRecord; }
    CConnectInfoArrayMgr* GetFirstDevices() { return &m_firstDevices; }
    CConnectInfoArrayMgr* GetSecondDevices() { return &m_secondDevices; }

private:
    BYTE* m_pRecord;
    CConnectInfoArrayMgr m_firstDevices;
    CConnectInfoArrayMgr m_secondDevices;
};
