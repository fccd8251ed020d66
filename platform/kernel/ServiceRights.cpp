/*
 * Turns the access mask a caller asks for into specific rights, then decides whether this process
 * may hold them. MapServiceRights has to come first: MayBeGranted compares bit by bit and its
 * tables hold no generic bits, so an unmapped GENERIC_READ would be refused to anyone but an
 * administrator. Both pick their table by the kind of object, and neither keeps anything between
 * calls.
 */
#include "ServiceRights.h"

#include "Environment.h"
#include "files.h"
#include "services.h"

namespace vl::kernel {

namespace {

constexpr DWORD kReadControl = 0x00020000;  // STANDARD_RIGHTS_READ, _WRITE and _EXECUTE alike

struct GenericMapping {
    DWORD read, write, execute, all;
};

constexpr GenericMapping kManagerMapping{
    kReadControl | SC_MANAGER_ENUMERATE_SERVICE | SC_MANAGER_QUERY_LOCK_STATUS,
    kReadControl | SC_MANAGER_CREATE_SERVICE | SC_MANAGER_MODIFY_BOOT_CONFIG,
    kReadControl | SC_MANAGER_CONNECT | SC_MANAGER_LOCK,
    SC_MANAGER_ALL_ACCESS,
};
constexpr GenericMapping kServiceMapping{
    kReadControl | SERVICE_QUERY_CONFIG | SERVICE_QUERY_STATUS | SERVICE_INTERROGATE | SERVICE_ENUMERATE_DEPENDENTS,
    kReadControl | SERVICE_CHANGE_CONFIG,
    kReadControl | SERVICE_START | SERVICE_STOP | SERVICE_PAUSE_CONTINUE | SERVICE_USER_DEFINED_CONTROL,
    SERVICE_ALL_ACCESS,
};

// What a process that is no administrator may hold.
constexpr DWORD kUserManagerRights =
    kReadControl | SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE | SC_MANAGER_QUERY_LOCK_STATUS;
// For a service, GENERIC_READ maps to rights that are all in this set. GENERIC_WRITE fails on
// SERVICE_CHANGE_CONFIG, and GENERIC_EXECUTE on SERVICE_PAUSE_CONTINUE and
// SERVICE_USER_DEFINED_CONTROL.
constexpr DWORD kUserServiceRights = kReadControl | SERVICE_QUERY_CONFIG | SERVICE_QUERY_STATUS |
                                     SERVICE_ENUMERATE_DEPENDENTS | SERVICE_START | SERVICE_STOP |
                                     SERVICE_INTERROGATE;

constexpr DWORD kGenericRights = GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL;

bool IsAdministrator()
{
    // An unset variable compares unequal, so the user rights apply by default.
    return ReadEnvironmentVariable("VL_SCM_ADMIN") == "1";
}

} // namespace

DWORD MapServiceRights(ServiceObject object, DWORD desired)
{
    const GenericMapping& mapping = object == ServiceObject::Manager ? kManagerMapping : kServiceMapping;
    // Specific bits asked for beside generic ones are kept, and each generic bit then adds its own
    // set.
    DWORD rights = desired & ~kGenericRights;
    if (desired & GENERIC_READ)
        rights |= mapping.read;
    if (desired & GENERIC_WRITE)
        rights |= mapping.write;
    if (desired & GENERIC_EXECUTE)
        rights |= mapping.execute;
    if (desired & GENERIC_ALL)
        rights |= mapping.all;
    return rights;
}

bool MayBeGranted(ServiceObject object, DWORD rights)
{
    if (IsAdministrator())
        return true;
    const DWORD allowed = object == ServiceObject::Manager ? kUserManagerRights : kUserServiceRights;
    // One right outside the set refuses the whole request; nothing is granted in part.
    return (rights & ~allowed) == 0;
}

} // namespace vl::kernel
