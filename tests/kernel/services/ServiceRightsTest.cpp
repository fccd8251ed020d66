// Who holds which rights: full access only for an administrator (VL_SCM_ADMIN=1); anyone
// else connects, queries, starts and stops, and each call needs the right it uses.
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace {

using vl::test::ScHandle;
using vl::test::ScopedEnv;

// One row of the table: who asks, what is opened, with which rights, and whether that works.
struct OpenCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    const char* admin;  // VL_SCM_ADMIN, or null for none
    bool manager;       // the manager, else the service "ruled"
    DWORD access;
    bool granted;
};

// Adds nothing to the parameter; it exists to give the suite its name.
class ServiceRights : public testing::TestWithParam<OpenCase> {};

TEST_P(ServiceRights, OpenIsGrantedByTheRule)
{
    vl::test::RegisterService("ruled", vl::test::ChildImagePath("wait"));
    const OpenCase& c = GetParam();
    ScopedEnv admin("VL_SCM_ADMIN", c.admin);
    // For a service case the manager is opened with the connect right alone, so a refusal comes
    // from opening the service.
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, c.manager ? c.access : SC_MANAGER_CONNECT));
    // A manager case moves the handle under test into opened; otherwise the manager stays where it
    // is and is used to open the service.
    ScHandle opened(c.manager ? std::move(manager) : ScHandle(OpenServiceA(manager.get(), "ruled", c.access)));
    EXPECT_EQ(opened != nullptr, c.granted);
    // The last error means something only after a failure.
    if (!c.granted) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
}

// A mask is granted whole or refused whole: one right too many refuses the open, and nothing is
// trimmed. The row with "0" shows that the variable has to be "1", not merely set. Generic rights
// follow the same rule, so GENERIC_READ passes while GENERIC_WRITE and GENERIC_ALL need an
// administrator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceRights,
    testing::Values(OpenCase{"ManagerAllRefused", nullptr, true, SC_MANAGER_ALL_ACCESS, false},
                    OpenCase{"ManagerAllRefusedWhenAdminIsNotOne", "0", true, SC_MANAGER_ALL_ACCESS, false},
                    OpenCase{"ManagerCreateRefused", nullptr, true, SC_MANAGER_CREATE_SERVICE, false},
                    OpenCase{"ManagerGenericAllRefused", nullptr, true, GENERIC_ALL, false},
                    OpenCase{"ManagerConnect", nullptr, true, SC_MANAGER_CONNECT, true},
                    OpenCase{"ManagerGenericRead", nullptr, true, GENERIC_READ, true},
                    OpenCase{"ManagerAllForAdmin", "1", true, SC_MANAGER_ALL_ACCESS, true},
                    OpenCase{"ServiceAllRefused", nullptr, false, SERVICE_ALL_ACCESS, false},
                    OpenCase{"ServiceChangeConfigRefused", nullptr, false, SERVICE_CHANGE_CONFIG, false},
                    OpenCase{"ServiceDeleteRefused", nullptr, false, DELETE, false},
                    OpenCase{"ServiceGenericWriteRefused", nullptr, false, GENERIC_WRITE, false},
                    OpenCase{"ServiceQueryStartStop", nullptr, false,
                             SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP, true},
                    OpenCase{"ServiceGenericReadStartStop", nullptr, false, GENERIC_READ | SERVICE_START | SERVICE_STOP,
                             true},
                    OpenCase{"ServiceAllForAdmin", "1", false, SERVICE_ALL_ACCESS, true}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.label); });

TEST(ServiceRightsUse, EachCallNeedsTheRightItUses)
{
    vl::test::RegisterService("ruled", vl::test::ChildImagePath("wait"));
    // Reading the configuration and reading the status are separate rights, so even the status
    // query below is refused.
    ScHandle queryOnly = vl::test::OpenTestService("ruled", SERVICE_QUERY_CONFIG);
    ASSERT_TRUE(queryOnly);
    SERVICE_STATUS status{};
    EXPECT_FALSE(QueryServiceStatus(queryOnly.get(), &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(StartServiceA(queryOnly.get(), 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The service is not running here, yet the answer is access denied and not
    // ERROR_SERVICE_NOT_ACTIVE: the right is checked before the state.
    EXPECT_FALSE(ControlService(queryOnly.get(), SERVICE_CONTROL_STOP, &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // An administrator's handle without the right is refused as well.
    ScopedEnv admin("VL_SCM_ADMIN", "1");
    // Being an administrator only widens what may be asked for when opening. Afterwards the rights
    // in the handle decide.
    ScHandle noDelete = vl::test::OpenTestService("ruled", SERVICE_QUERY_STATUS);
    EXPECT_FALSE(DeleteService(noDelete.get()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ScHandle connectOnly(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    // The connect right does not include creating services, so the manager handle is refused in
    // the same way.
    EXPECT_EQ(CreateServiceA(connectOnly.get(), "other", nullptr, SERVICE_QUERY_STATUS, SERVICE_WIN32_OWN_PROCESS,
                             SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "x.exe", nullptr, nullptr, nullptr, nullptr,
                             nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

} // namespace
