// The device parameters of a connection device (device block +160) and the four views
// over them. Each view has its own modified bit and no parent.
#pragma once

#include "DataManager.h"

constexpr size_t kDeviceParamsSize = 148;

// NASI parameters, offsets from the block start: a "given" flag per text, then the texts.
constexpr size_t kNasiServerGiven = 0;
constexpr size_t kNasiServiceGiven = 1;
constexpr size_t kNasiPortGiven = 2;
constexpr size_t kNasiServer = 4;
constexpr int kNasiServerSize = 9;
constexpr size_t kNasiService = 13;
constexpr int kNasiServiceSize = 9;
constexpr size_t kNasiPort = 22;
constexpr int kNasiPortSize = 15;
static_assert(kNasiServer + kNasiServerSize == kNasiService);
static_assert(kNasiService + kNasiServiceSize == kNasiPort);
static_assert(kNasiPort + kNasiPortSize <= kDeviceParamsSize);

// TAPI parameters: the line's device configuration at +0.
constexpr size_t kTapiBlob = 0;
constexpr DWORD kTapiBlobSize = 108;
static_assert(kTapiBlob + kTapiBlobSize <= kDeviceParamsSize);

// What every view is: a data manager over the parameters block.
class CDeviceParamsView : public virtual CDataManager {
public:
    CDeviceParamsView(BYTE* block, BOOL constructVirtualBase);
    CDeviceParamsView(const CDeviceParamsView&) = delete;
    ~CDeviceParamsView() override;

    BYTE* GetBlock() const { return m_pBlock; }

private:
    BYTE* m_pBlock;
};

// The pages write the modem and network parameters themselves and mark the view.
class CModemDeviceParamsMgr : public CDeviceParamsView {
public:
    using CDeviceParamsView::CDeviceParamsView;
    ~CModemDeviceParamsMgr() override;
};

class CNetworkDeviceParamsMgr : public CDeviceParamsView {
public:
    using CDeviceParamsView::CDeviceParamsView;
    ~CNetworkDeviceParamsMgr() override;
};

class CNasiDeviceParamsMgr : public CDeviceParamsView {
public:
    using CDeviceParamsView::CDeviceParamsView;
    ~CNasiDeviceParamsMgr() override;

    // Each stores its text and sets its "given" flag to whether the stored text is non-empty.
    int SetServer(const char* server);
    int SetService(const char* service);
    int SetPort(const char* port);

private:
    int SetGivenText(size_t text, int size, size_t given, const char* value);
};

class CTapiDeviceParamsMgr : public CDeviceParamsView {
public:
    using CDeviceParamsView::CDeviceParamsView;
    ~CTapiDeviceParamsMgr() override;

    // 0 for a NULL blob or a size other than the configuration's.
    int SetTapiBlob(const BYTE* blob, DWORD size);
};

class CDeviceParamsMgr : public virtual CDataManager {
public:
    CDeviceParamsMgr(BYTE* block, BOOL constructVirtualBase);
    CDeviceParamsMgr(const CDeviceParamsMgr&) = delete;
    ~CDeviceParamsMgr() override;

    BYTE* GetDeviceParams() const { return m_pDeviceParams; }
    CModemDeviceParamsMgr* GetModemParams() { return &m_modem; }
    CNasiDeviceParamsMgr* GetNasiParams() { return &m_nasi; }
    CNetworkDeviceParamsMgr* GetNetworkParams() { return &m_network; }
    CTapiDeviceParamsMgr* GetTapiParams() { return &m_tapi; }

private:
    BYTE* m_pDeviceParams;
    CModemDeviceParamsMgr m_modem;
    CNasiDeviceParamsMgr m_nasi;
    CNetworkDeviceParamsMgr m_network;
    CTapiDeviceParamsMgr m_tapi;
};
