// The connection devices: the telephony lines, then the device list of vlres (table 310)
// less what the platform does not offer.
#include "CommonApp.h"
#include "ModemData.h"
#include "vlerrors.h"
#include "vltables.h"

#include "kernel/LittleEndian.h"
#include "kernel/modules.h"
#include "kernel/system.h"

#include <algorithm>

namespace {

constexpr size_t kEntrySize = 6;
constexpr int kDeviceNameSize = 64;

const vlcomm::TelephonyCalls kTelephony = {IsTapiSupported, TapiEnumDevices};

bool IsWindowsNT()
{
    // The top bit of GetVersion is clear on the NT family and set on the older Windows line.
    return (GetVersion() & 0x80000000u) == 0;
}

} // namespace

namespace vlcomm {

int EnumerateDevices(const TelephonyCalls& telephony, DEVICEENUMPROC callback, LPVOID user)
{
    if (!callback)
        return 0;
    if (telephony.supported())
        telephony.enumDevices(callback, user);

    const HINSTANCE resources = ResourcesOr(nullptr);
    const HRSRC found = resources ? FindResourceA(resources, MAKEINTRESOURCE(IDT_DEVICE_LIST), MAKEINTRESOURCE(300))
                                  : nullptr;
    const HGLOBAL loaded = found ? LoadResource(resources, found) : nullptr;
    // Still 1 without a device list, since the telephony lines may already have been reported.
    if (!loaded)
        return 1;
    const auto* table = static_cast<const BYTE*>(LockResource(loaded));
    if (!table)
        return DspErrEx(resources, nullptr, VLERR_TABLE_LOCK, VLSEV_ERROR, 0, nullptr);
    // A count larger than the entries the table holds is cut to them.
    const DWORD size = SizeofResource(resources, found);
    // The table is a two-byte count followed by six-byte entries: 20 bytes hold (20 - 2) / 6 = 3
    // entries, so a count of 5 becomes 3. The size is tested first because the unsigned size - 2
    // would wrap for a smaller table.
    const size_t count = size < 2 ? 0 : std::min<size_t>(GetWord(table, 0), (size - 2) / kEntrySize);
    for (size_t i = 0; i < count; ++i) {
        // An entry holds the name's string id at +0, a number handed to the callback at +2 and the
        // device type at +4. An entry whose name does not load is skipped.
        const BYTE* entry = table + 2 + i * kEntrySize;
        const int type = GetWord(entry, 4);
        char name[kDeviceNameSize] = {};
        if (DeviceTypeAllowed(type) && LoadStringA(resources, GetWord(entry, 0), name, sizeof name) > 0)
            callback(name, GetWord(entry, 2), 0, type, user);
    }
    FreeResource(loaded);
    return 1;
}

} // namespace vlcomm

extern "C" int WINAPI EnumAllDevices(DEVICEENUMPROC callback, LPVOID user)
{
    return vlcomm::EnumerateDevices(kTelephony, callback, user);
}

extern "C" int WINAPI DeviceTypeAllowed(int deviceType)
{
    // Types 2, 4 and 5 are refused on NT only; every other number is allowed.
    const bool notOnNT = deviceType == 2 || deviceType == 4 || deviceType == 5;
    return notOnNT && IsWindowsNT() ? 0 : 1;
}
