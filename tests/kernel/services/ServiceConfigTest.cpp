// A service's configuration: kept in its registry key, read back through any letter case
// of its name, changed value by value; and the errors of names and handles.
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using vl::test::ScHandle;
using vl::test::ScopedEnv;

// RegistryText and RegistryDword look only here, so a test that uses them has to register its
// service as "Echo".
constexpr char kServiceKey[] = "SYSTEM\\CurrentControlSet\\Services\\Echo";

// Asks for the configuration three times: with no buffer to learn the size, with one byte too few,
// and with exactly enough. The structure at the front holds pointers into the same buffer, so the
// caller must keep the returned vector and not work on a copy, whose pointers would still lead to
// the first one.
std::vector<BYTE> ConfigBuffer(SC_HANDLE service)
{
    DWORD needed = 0;
    EXPECT_FALSE(QueryServiceConfigA(service, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed);
    DWORD again = 0;
    // One byte short must fail and report the same size again, which shows that the size asked for
    // is the least that works.
    EXPECT_FALSE(QueryServiceConfigA(service, reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(buffer.data()), needed - 1,
                                     &again));
    EXPECT_EQ(again, needed);
    EXPECT_TRUE(QueryServiceConfigA(service, reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(buffer.data()), needed, &again));
    return buffer;
}

std::string RegistryText(const char* value, DWORD expectedType)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kServiceKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "<no key>";
    // The zeroed array is one byte larger than the size passed, so the text is terminated even if
    // the stored data is not.
    char data[512] = {};
    DWORD size = sizeof data - 1, type = 0;
    const LONG err = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
    RegCloseKey(key);
    return err == ERROR_SUCCESS && type == expectedType ? std::string(data) : "<none>";
}

// Gives 0 when the key or value is missing. The tests expect SERVICE_AUTO_START, which is 2, so a
// missing value cannot pass for it.
DWORD RegistryDword(const char* value)
{
    HKEY key = nullptr;
    DWORD data = 0, size = sizeof data;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kServiceKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, value, nullptr, nullptr, reinterpret_cast<LPBYTE>(&data), &size);
        RegCloseKey(key);
    }
    return data;
}

TEST(ServiceConfig, LivesInTheRegistryKeyAndReadsBackThroughAnyCase)
{
    vl::test::RegisterService("Echo", "C:\\Program Files\\echo.exe /x", SERVICE_AUTO_START, "Echo Service");
    EXPECT_EQ(RegistryText("ImagePath", REG_EXPAND_SZ), "C:\\Program Files\\echo.exe /x");
    EXPECT_EQ(RegistryText("DisplayName", REG_SZ), "Echo Service");
    EXPECT_EQ(RegistryDword("Start"), static_cast<DWORD>(SERVICE_AUTO_START));

    // Registered as "Echo", opened as "ECHO".
    ScHandle service = vl::test::OpenTestService("ECHO", SERVICE_QUERY_CONFIG);
    ASSERT_TRUE(service);
    // Must live as long as config, which points into it.
    const std::vector<BYTE> buffer = ConfigBuffer(service.get());
    const auto* config = reinterpret_cast<const QUERY_SERVICE_CONFIGA*>(buffer.data());
    EXPECT_EQ(config->dwServiceType, static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(config->dwErrorControl, static_cast<DWORD>(SERVICE_ERROR_NORMAL));
    EXPECT_STREQ(config->lpBinaryPathName, "C:\\Program Files\\echo.exe /x");
    EXPECT_STREQ(config->lpDisplayName, "Echo Service");
    EXPECT_STREQ(config->lpLoadOrderGroup, "");
    // Every string lies inside the buffer that was asked for.
    for (const char* text : {config->lpBinaryPathName, config->lpDependencies, config->lpServiceStartName,
                             config->lpDisplayName}) {
        // A string has to start after the structure and have its terminator before the buffer's
        // end. The strict comparison covers that terminator: text at offset 100 with 4 characters
        // ends at 104, which must still be inside.
        const auto* at = reinterpret_cast<const BYTE*>(text);
        EXPECT_TRUE(at >= buffer.data() + sizeof *config && at + std::strlen(text) < buffer.data() + buffer.size());
    }

    // The same name in another case is the same service.
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    // Creating a service needs more than the connect right, so the administrator variable is set
    // before the manager is opened.
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    // Creation must fail because of the name alone; the image and start type differ from those
    // registered.
    EXPECT_EQ(CreateServiceA(manager.get(), "eCHO", nullptr, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                             SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "other.exe", nullptr, nullptr, nullptr,
                             nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_EXISTS));
}

// SERVICE_NO_CHANGE leaves a number as it is, a null pointer leaves a string. Each change is
// followed by a look at the other values in the registry.
TEST(ServiceConfig, ChangeTouchesOnlyWhatIsGiven)
{
    vl::test::RegisterService("Echo", "echo.exe", SERVICE_DEMAND_START, "Echo Service");
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    ScHandle service = vl::test::OpenTestService("echo", SERVICE_CHANGE_CONFIG);
    ASSERT_TRUE(ChangeServiceConfigA(service.get(), SERVICE_NO_CHANGE, SERVICE_AUTO_START, SERVICE_NO_CHANGE, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(RegistryDword("Start"), static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(RegistryText("ImagePath", REG_EXPAND_SZ), "echo.exe");
    EXPECT_EQ(RegistryText("DisplayName", REG_SZ), "Echo Service");

    // The reverse of the first change: strings are given and numbers are not, so the start type
    // set above has to survive.
    ASSERT_TRUE(ChangeServiceConfigA(service.get(), SERVICE_NO_CHANGE, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                                     "new.exe", nullptr, nullptr, nullptr, nullptr, nullptr, "Renamed"));
    EXPECT_EQ(RegistryDword("Start"), static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(RegistryText("ImagePath", REG_EXPAND_SZ), "new.exe");
    EXPECT_EQ(RegistryText("DisplayName", REG_SZ), "Renamed");

    // A service that is a plain process may start automatically, on demand or not at all, which
    // are 2, 3 and 4. Values 0 and 1 belong to drivers, and 5 is past the range.
    for (DWORD badStart : {0u, 1u, 5u}) {
        EXPECT_FALSE(ChangeServiceConfigA(service.get(), SERVICE_NO_CHANGE, badStart, SERVICE_NO_CHANGE, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // The refused calls must not have written their start type before failing.
    EXPECT_EQ(RegistryDword("Start"), static_cast<DWORD>(SERVICE_AUTO_START));
}

TEST(ServiceConfig, NamesAndHandlesGiveThePlatformsErrors)
{
    vl::test::RegisterService("Echo", "echo.exe");
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    ASSERT_TRUE(manager);
    struct NameCase {
        const char* name;
        DWORD error;
    };
    // One character over the 256 that a service name may have.
    const std::string tooLong(257, 'a');
    // "Missing" is well formed but not registered, so it gets a different error from the rest,
    // which fail on their form. Names with a slash or backslash are refused because a service's
    // name is also the name of its registry key, and a separator would lead to another key.
    for (const NameCase& c : {NameCase{"Missing", ERROR_SERVICE_DOES_NOT_EXIST}, NameCase{"", ERROR_INVALID_NAME},
                              NameCase{"SYSTEM\\..\\Echo", ERROR_INVALID_NAME}, NameCase{"a/b", ERROR_INVALID_NAME},
                              NameCase{tooLong.c_str(), ERROR_INVALID_NAME}, NameCase{nullptr, ERROR_INVALID_NAME}}) {
        EXPECT_EQ(OpenServiceA(manager.get(), c.name, SERVICE_QUERY_STATUS), nullptr) << (c.name ? c.name : "null");
        EXPECT_EQ(GetLastError(), c.error) << (c.name ? c.name : "null");
    }

    // Only the local machine is served; naming another gives the error for a server that cannot be
    // reached.
    EXPECT_EQ(OpenSCManagerA("\\\\ELSEWHERE-PC", nullptr, SC_MANAGER_CONNECT), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
    EXPECT_EQ(OpenSCManagerA(nullptr, "ServicesFailed", SC_MANAGER_CONNECT), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DATABASE_DOES_NOT_EXIST));
    // "ServicesActive" is the database that a null name stands for, so naming it works.
    ScHandle active(OpenSCManagerA(nullptr, "ServicesActive", SC_MANAGER_CONNECT));
    EXPECT_TRUE(active);

    // A manager handle is no service handle, a closed handle is no handle.
    SERVICE_STATUS status{};
    // Handles of both kinds are passed around as pointers, so the call itself must tell them
    // apart.
    EXPECT_FALSE(QueryServiceStatus(reinterpret_cast<SC_HANDLE>(manager.get()), &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // After the close the old handle value must be refused by each call, including a second close.
    SC_HANDLE service = OpenServiceA(manager.get(), "echo", SERVICE_QUERY_STATUS);
    ASSERT_TRUE(service);
    EXPECT_TRUE(CloseServiceHandle(service));
    EXPECT_FALSE(QueryServiceStatus(service, &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseServiceHandle(service));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A value that came from no open call must give an error and not be followed as a pointer.
    EXPECT_EQ(OpenServiceA(reinterpret_cast<SC_HANDLE>(0x1234), "echo", SERVICE_QUERY_STATUS), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ServiceConfig, DeletedServiceIsGoneAndItsOpenHandleSaysSo)
{
    vl::test::RegisterService("Echo", "echo.exe");
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    // Both rights are taken now, since after the deletion the name can no longer be opened.
    ScHandle service = vl::test::OpenTestService("Echo", DELETE | SERVICE_QUERY_STATUS);
    ASSERT_TRUE(DeleteService(service.get()));
    // The service is not running, so its key goes at once.
    EXPECT_EQ(RegistryText("ImagePath", REG_EXPAND_SZ), "<no key>");
    EXPECT_FALSE(vl::test::OpenTestService("Echo", SERVICE_QUERY_STATUS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST));
    SERVICE_STATUS status{};
    // The error depends on the way in: the name is unknown, while a handle opened earlier reports
    // that its service was deleted.
    EXPECT_FALSE(QueryServiceStatus(service.get(), &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_MARKED_FOR_DELETE));
}

} // namespace
