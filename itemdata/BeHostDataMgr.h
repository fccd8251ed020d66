// The Be-a-Host record and its manager.
#pragma once

#include "ConnectInfoMgr.h"
#include "DialInfoMgr.h"

// Be-a-Host record (3460 bytes). Fields not named here belong to the pages that edit them.
constexpr size_t kBeHostRecordSize = 3460;
constexpr size_t kBeHostActiveKeyboards = 0;   // BYTE, 0 to 2
constexpr size_t kBeHostRebootOnDisconnect = 3; // BYTE, 0 to 4
constexpr size_t kBeHostConfirmTimeout = 20;   // WORD, seconds
constexpr size_t kBeHostDevices = 412;         // five CONNECT_INFO
constexpr int kBeHostDeviceCount = 5;
constexpr size_t kBeHostDialing = 2532;        // dialing block
static_assert(kBeHostConfirmTimeout + sizeof(WORD) <= kBeHostDevices);
// The array must end exactly where the dialing block starts: 412 + 5 * 424 = 2532. A change to the
// size of CONNECT_INFO therefore stops the build here.
static_assert(kBeHostDevices + kBeHostDeviceCount * sizeof(CONNECT_INFO) == kBeHostDialing);
// Leaves the dialing block at most 3460 - 2532 = 928 bytes.
static_assert(kBeHostDialing + kDialInfoSize <= kBeHostRecordSize);

class CBeHostDataMgr : public virtual CDataManager {
public:
    static constexpr WORD kMinConfirmTimeout = 5;
    static constexpr WORD kMaxConfirmTimeout = 120;

    // The constructor does not read its second argument.
    CBeHostDataMgr(BYTE* record, BOOL constructVirtualBase);
    CBeHostDataMgr(const CBeHostDataMgr&) = delete;
    ~CBeHostDataMgr() override;

    BYTE* GetRecord() const { return m_pRecord; }
    CConnectInfoArrayMgr* GetDevices() { return &m_devices; }
    CDialInfoMgr* GetDialInfo() { return &m_dialing; }

    // The getters read the record directly, so they need a record that is not NULL; the setters
    // test for that and give 0.
    BYTE ActiveKeyboards() const { return m_pRecord[kBeHostActiveKeyboards]; }
    BYTE RebootOnDisconnect() const { return m_pRecord[kBeHostRebootOnDisconnect]; }
    WORD ConfirmTimeout() const { return GetWord(m_pRecord, kBeHostConfirmTimeout); }
    int SetActiveKeyboards(BYTE keyboards);          // 0, 1 or 2
    int SetRebootOnDisconnect(BYTE reboot);          // 0 to 4
    int SetConfirmTimeout(WORD seconds);             // 5 to 120

private:
    int SetByteOneOf(size_t offset, BYTE value, const BYTE* allowed, int count);

    // Not owned: the destructor does not free it. The nested managers are built on blocks inside
    // this record, so it must outlive this object.
    BYTE* m_pRecord;
    CConnectInfoArrayMgr m_devices;
    CDialInfoMgr m_dialing;
};
