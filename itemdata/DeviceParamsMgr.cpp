/*
 * Lays four views over one parameters block, so a write through one view changes the bytes the
 * others see. The setters return 0 and write nothing when there is no block. A successful one
 * marks the view it was called on.
 */
#include "DeviceParamsMgr.h"

#include <cstring>

CDeviceParamsView::CDeviceParamsView(BYTE* block, BOOL) : m_pBlock(block) {}

CDeviceParamsView::~CDeviceParamsView() = default;

CModemDeviceParamsMgr::~CModemDeviceParamsMgr() = default;

CNetworkDeviceParamsMgr::~CNetworkDeviceParamsMgr() = default;

CNasiDeviceParamsMgr::~CNasiDeviceParamsMgr() = default;

int CNasiDeviceParamsMgr::SetServer(const char* server)
{
    return SetGivenText(kNasiServer, kNasiServerSize, kNasiServerGiven, server);
}

int CNasiDeviceParamsMgr::SetService(const char* service)
{
    return SetGivenText(kNasiService, kNasiServiceSize, kNasiServiceGiven, service);
}

int CNasiDeviceParamsMgr::SetPort(const char* port)
{
    return SetGivenText(kNasiPort, kNasiPortSize, kNasiPortGiven, port);
}

int CNasiDeviceParamsMgr::SetGivenText(size_t text, int size, size_t given, const char* value)
{
    BYTE* block = GetBlock();
    if (block == NULL)
        return 0;
    const BOOL stored = CopyToMember(reinterpret_cast<char*>(block + text), value, size);
    // The flag follows the stored text: SetServer("ABC") fills the block from +4 and sets byte 0
    // to 1, while NULL or an empty text sets it to 0.
    if (stored)
        block[given] = block[text] != '\0' ? 1 : 0;
    return stored;
}

CTapiDeviceParamsMgr::~CTapiDeviceParamsMgr() = default;

int CTapiDeviceParamsMgr::SetTapiBlob(const BYTE* blob, DWORD size)
{
    BYTE* block = GetBlock();
    // The blob fills bytes 0 to 107, which also hold the NASI flags and texts.
    if (block == NULL || blob == NULL || size != kTapiBlobSize)
        return 0;
    std::memmove(block + kTapiBlob, blob, kTapiBlobSize);
    SetModified(TRUE);
    return 1;
}

CDeviceParamsMgr::CDeviceParamsMgr(BYTE* block, BOOL)
    : m_pDeviceParams(block),
      m_modem(block, TRUE),
      m_nasi(block, TRUE),
      m_network(block, TRUE),
      m_tapi(block, TRUE)
{
}

CDeviceParamsMgr::~CDeviceParamsMgr() = default;
