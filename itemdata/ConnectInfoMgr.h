// Connection devices: the CONNECT_INFO record, the manager of one record and the manager
// of an array of them.
#pragma once

#include "DeviceParamsMgr.h"
#include "DialOptionsMgr.h"
#include "ManagerArray.h"

// One communication device of an item (file record, 424 bytes). Multi-byte fields are
// little-endian and read through GetWord.
#pragma pack(push, 1)
struct CONNECT_INFO {
    BYTE reserved0[31];
    BYTE bDeviceType;        // +31  0 to 14
    BYTE bDeviceNum;         // +32  0 to 16, any value for a TAPI line
    char szDeviceName[65];   // +33
    BYTE wFlags[2];          // +98  bit 0: device in use
    BYTE deviceBlock[308];   // +100 depends on the device type; zeroed when the type changes
    BYTE reserved408[16];    // +408
};
#pragma pack(pop)
static_assert(sizeof(CONNECT_INFO) == 424);
static_assert(offsetof(CONNECT_INFO, bDeviceType) == 31);
static_assert(offsetof(CONNECT_INFO, bDeviceNum) == 32);
static_assert(offsetof(CONNECT_INFO, szDeviceName) == 33);
static_assert(offsetof(CONNECT_INFO, wFlags) == 98);
static_assert(offsetof(CONNECT_INFO, deviceBlock) == 100);
static_assert(offsetof(CONNECT_INFO, reserved408) == 408);

constexpr WORD CI_IN_USE = 0x0001;

constexpr BYTE DEVICE_TYPE_NONE = 0;
constexpr BYTE DEVICE_TYPE_SERIAL = 3;
constexpr BYTE DEVICE_TYPE_TAPI = 14;
constexpr BYTE kMaxDeviceType = 14;
constexpr BYTE kMaxDeviceNum = 16;

// Device block, offsets from its start (record +100).
constexpr size_t kDevSerialSetting6 = 6;   // BYTE, 8 for a new serial port
constexpr BYTE kSerialDefaultSetting6 = 8;
constexpr size_t kDevDialOptions = 20;     // record +120
constexpr size_t kDevDeviceParams = 160;   // record +260
static_assert(kDevDialOptions + kDialOptionsSize == kDevDeviceParams);
static_assert(kDevDeviceParams + kDeviceParamsSize == sizeof(CONNECT_INFO::deviceBlock));

// Reaches the device block; the dial options and the device parameters share its
// CDataManager, the four views keep their own.
class CConnectInfoBaseMgr : public CDialOptionsMgr, public CDeviceParamsMgr {
public:
    CConnectInfoBaseMgr(BYTE* deviceBlock, BOOL constructVirtualBase);
    ~CConnectInfoBaseMgr() override;

    BYTE* GetDeviceBlock() const { return m_pDeviceBlock; }

private:
    BYTE* m_pDeviceBlock;
};

class CConnectInfoMgr : public CConnectInfoBaseMgr {
public:
    CConnectInfoMgr(CONNECT_INFO* info, BOOL constructVirtualBase);
    CConnectInfoMgr(const CConnectInfoMgr&) = delete;
    ~CConnectInfoMgr() override;

    // Copies the whole record of other (the in-use bit comes along) and marks this one
    // modified; assigning a manager of the same record changes nothing.
    CConnectInfoMgr& operator=(const CConnectInfoMgr& other);

    CONNECT_INFO* GetConnectInfo() const { return m_pInfo; }
    BYTE DeviceType() const { return m_pInfo->bDeviceType; }
    BYTE DeviceNum() const { return m_pInfo->bDeviceNum; }
    BOOL IsInUse() const { return (GetWord(m_pInfo->wFlags, 0) & CI_IN_USE) != 0; }

    // A new type clears the device block; a serial port then gets its defaults. Above 14: 0.
    int SetDeviceType(BYTE type);
    // 0 to 16, any number for a TAPI line.
    int SetDeviceNum(BYTE number);
    void SetInUse(BOOL inUse);

private:
    CONNECT_INFO* m_pInfo;
};

// Owns one CConnectInfoMgr per record, each reporting to the array manager.
class CConnectInfoArrayMgr : public virtual CDataManager {
public:
    // count entries over the records from first on; empty entries for a NULL first.
    CConnectInfoArrayMgr(CONNECT_INFO* first, int count);
    ~CConnectInfoArrayMgr() override;

    int GetSize() const { return m_entries.GetSize(); }
    // NULL outside the array or for an empty entry.
    CConnectInfoMgr* GetAt(int index) const { return m_entries.GetAt(index); }

    // From position on, the first entry of this type and, unless the type is 0, this
    // number; position becomes its index. NULL when none (position unchanged).
    CConnectInfoMgr* Find(BYTE number, BYTE type, int& position);
    // The first such entry not in use; else, unless noFallback, any entry not in use.
    CConnectInfoMgr* FindFree(BYTE number, BYTE type, int noFallback);
    // Packs copies of from's records in use to the front of this array; the entries behind
    // them keep their contents with the in-use bit cleared. The count copied.
    int CopyInfosInUse(const CConnectInfoArrayMgr& from);

    // An entry not in use, preferring one without a device; NULL when all are in use.
    CConnectInfoMgr* FindAnyFree();
    void ClearInUse();

private:
    void ClearInUseFrom(int first);

    CManagerArray<CConnectInfoMgr> m_entries;
};
