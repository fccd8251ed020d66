// The connection devices: telephony lines first, then the device list less what the
// platform does not offer.
#include "ModemTest.h"

#include "ModemData.h"
#include "vlstrings.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

// Checks which connection devices are reported, in what order, and how the platform setting
// filters them. The enumeration calls Collect once per device, and Collect appends a Device to the
// vector passed as user data. The defaulted equality then lets a whole run be compared with an
// expected list, order included. The expected list is kTable filtered by TableOn, preceded by the
// telephony lines where telephony is present. The suite runs under both platform values, set
// through an environment variable for the length of each test.
struct Device {
    std::string name;
    int id;
    int extra;
    int type;
    bool operator==(const Device&) const = default;
};

void CALLBACK Collect(LPSTR name, int id, int extra, int type, LPVOID user)
{
    static_cast<std::vector<Device>*>(user)->push_back({name, id, extra, type});
}

BOOL WINAPI NoTelephony()
{
    return FALSE;
}

// Paired with NoTelephony: once that has answered FALSE, merely asking for the lines fails the
// test.
int WINAPI NoLines(DEVICEENUMPROC, LPVOID)
{
    ADD_FAILURE() << "lines asked for without telephony";
    return 0;
}

// Table 310 as shipped.
const std::vector<Device> kTable = {
    {"Serial port COM1", 0, 0, 3},  {"Serial port COM2", 1, 0, 3},    {"Serial port COM3", 2, 0, 3},
    {"Serial port COM4", 3, 0, 3},  {"Direct cable connection", 0, 0, 2}, {"NASI modem server", 0, 0, 4},
    {"NetBIOS (real mode)", 0, 0, 5}, {"IPX/SPX network", 0, 0, 6},     {"TCP/IP network", 0, 0, 11},
    {"NetBIOS network", 0, 0, 12},  {"Named pipes network", 0, 0, 13},
};

std::vector<Device> TableOn(const char* platform)
{
    std::vector<Device> offered;
    for (const Device& d : kTable) {
        // True for the types that are dropped under NT and kept under 95, whatever the variable's
        // name suggests. From the eleven table rows NT keeps eight.
        const bool ntOnly = d.type == 2 || d.type == 4 || d.type == 5;
        if (std::string(platform) == "95" || !ntOnly)
            offered.push_back(d);
    }
    return offered;
}

class Devices : public ModemTest, public testing::WithParamInterface<const char*> {
protected:
    // Set before the test body runs and restored when the fixture is destroyed, so the platform
    // value doesn't leak into other tests.
    ScopedEnv m_platform {"VL_PLATFORM", GetParam()};
};

TEST_P(Devices, TelephonyLinesComeFirstThenTheDevicesThePlatformOffers)
{
    std::vector<Device> devices;
    ASSERT_EQ(EnumAllDevices(Collect, &devices), 1);
    std::vector<Device> expected = {
        {"Velmora Voice Modem Line", 0, 4097, 14},
        {"Velmora ISDN Line", 1, 4098, 14},
        {"Velmora Fax Modem Line", 2, 4099, 14},
    };
    const std::vector<Device> table = TableOn(GetParam());
    // The lines take no part in the platform filter: 95 expects 3 + 11 = 14 devices, NT expects 3
    // + 8 = 11.
    expected.insert(expected.end(), table.begin(), table.end());
    EXPECT_EQ(devices, expected);
}

TEST_P(Devices, WithoutTelephonyOnlyTheDeviceListIsReported)
{
    std::vector<Device> devices;
    // The telephony calls are handed in as a pair, which lets the test remove telephony without
    // touching the system.
    ASSERT_EQ(vlcomm::EnumerateDevices({NoTelephony, NoLines}, Collect, &devices), 1);
    EXPECT_EQ(devices, TableOn(GetParam()));
    // Without a callback the enumeration reports failure with 0 instead of 1.
    EXPECT_EQ(EnumAllDevices(nullptr, &devices), 0);
}

TEST_P(Devices, TypesTwoFourAndFiveAreLeftOutOnWindowsNTOnly)
{
    const bool nt = std::string(GetParam()) == "NT";
    // The range goes past the table's types, so type 14 of the telephony lines and numbers with no
    // device are covered as well. They are allowed on both platforms.
    for (int type = 0; type <= 15; ++type) {
        const bool ntOnly = type == 2 || type == 4 || type == 5;
        EXPECT_EQ(DeviceTypeAllowed(type), nt && ntOnly ? 0 : 1) << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, Devices, testing::Values("NT", "95"));

} // namespace
} // namespace vl::test
