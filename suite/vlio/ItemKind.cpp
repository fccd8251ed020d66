#include "ItemKind.h"

#include "kernel/LittleEndian.h"

#include <array>

namespace vlio {

namespace {

// CONNECT_INFO: 424 bytes; the device type at +31; the NASI password at +260+86 (25
// bytes) inside the device parameters, present when the type is NASI (4).
constexpr size_t kConnectInfoSize = 424;
constexpr size_t kDeviceTypeOffset = 31;
constexpr size_t kNasiPasswordOffset = 260 + 86;
constexpr size_t kNasiPasswordSize = 25;
constexpr int kDeviceTypeNasi = 4;

void AddNasiPasswords(std::vector<SealedField>& fields, size_t firstDevice, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t device = firstDevice + i * kConnectInfoSize;
        fields.push_back({device + kNasiPasswordOffset, kNasiPasswordSize, device + kDeviceTypeOffset,
                          kDeviceTypeNasi});
    }
}

// The remote-control record's automatic-login password.
constexpr size_t kCallHostLoginPasswordOffset = 1518;
constexpr size_t kCallerPasswordOffset = 145;
// The Be-a-Host confirmation timeout (seconds, 5 to 120) must be valid in a new item.
constexpr size_t kBeHostConfirmTimeoutOffset = 20;
constexpr WORD kDefaultConfirmTimeout = 30;

std::array<ItemKind, 5> MakeKinds()
{
    ItemKind beHost{KindId::BeHost, "Be-a-Host", ".vbh", "Host", VLIO_BEHOST_RECORD_SIZE, {}, {}};
    AddNasiPasswords(beHost.sealedFields, 412, 5);

    ItemKind callers{KindId::Callers, "Callers", ".vcl", "Caller", VLIO_CALLER_RECORD_SIZE,
                     {kCallerPasswordOffset}, {}};

    ItemKind callHost{KindId::CallHost, "Remote Control", ".vrc", "Remote", VLIO_CALLHOST_RECORD_SIZE, {},
                      {{kCallHostLoginPasswordOffset, kPasswordFieldSize}}};
    AddNasiPasswords(callHost.sealedFields, 964, 1);

    ItemKind gateway{KindId::Gateway, "Gateway", ".vgw", "Gateway", VLIO_GATEWAY_RECORD_SIZE, {}, {}};
    AddNasiPasswords(gateway.sealedFields, 0, 5);
    AddNasiPasswords(gateway.sealedFields, 2120, 5);

    ItemKind online{KindId::OnlineService, "Online Service", ".vos", "Service", VLIO_ONLSVC_RECORD_SIZE, {}, {}};
    AddNasiPasswords(online.sealedFields, 0, 1);

    return {beHost, callers, callHost, gateway, online};
}

} // namespace

std::vector<BYTE> ItemKind::DefaultRecord() const
{
    std::vector<BYTE> record(recordSize, 0);
    if (id == KindId::BeHost)
        SetWord(record.data(), kBeHostConfirmTimeoutOffset, kDefaultConfirmTimeout);
    return record;
}

const ItemKind& KindOf(KindId id)
{
    static const std::array<ItemKind, 5> kinds = MakeKinds();  // immutable after first use
    return kinds[static_cast<size_t>(id) - 1];
}

} // namespace vlio
