// The Win32 surface of the service control manager: arguments checked, rights checked
// against the handle, then the record and the process underneath.
#include "services.h"

#include "AsciiCase.h"
#include "ServiceControl.h"
#include "ServiceHandles.h"
#include "ServiceRecord.h"
#include "files.h"
#include "system.h"

#include <cstring>
#include <new>
#include <vector>

using namespace vl::kernel;

namespace {

// The account each configuration query reports; the account arguments of CreateServiceA and
// ChangeServiceConfigA are not used.
constexpr char kStartName[] = "LocalSystem";
constexpr char kActiveDatabase[] = "ServicesActive";

// Sets the last error and gives T's empty value, so one return statement serves each kind of
// result: FALSE for BOOL, a null SC_HANDLE, or an empty optional.
template <typename T = BOOL>
T Fail(DWORD error)
{
    SetLastError(error);
    return T{};
}

// NULL, this computer's name, or that name after "\\".
bool IsThisComputer(LPCSTR machine)
{
    if (!machine || !*machine)
        return true;
    std::string_view name = machine;
    if (name.starts_with("\\\\"))
        name.remove_prefix(2);
    // `size` goes in as the buffer's size, with room for the NUL. If the name can't be read, the
    // machine counts as another one.
    char own[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof own;
    return GetComputerNameA(own, &size) && EqualsIgnoringAsciiCase(name, own);
}

// The open service behind `handle` when it was opened with `needed`.
std::optional<ServiceHandleEntry> ServiceFor(SC_HANDLE handle, DWORD needed)
{
    std::optional<ServiceHandleEntry> entry = ResolveServiceHandle(handle, ServiceObject::Service);
    // Every needed bit must have been granted, not just one of them: needing 0x30 with 0x10
    // granted leaves 0x10, which is refused. A `needed` of 0 passes for any open service handle.
    if (entry && (entry->granted & needed) != needed)
        return Fail<std::optional<ServiceHandleEntry>>(ERROR_ACCESS_DENIED);
    return entry;
}

// A service that went while a handle to it was open has been deleted under that handle.
DWORD ErrorThroughHandle(DWORD error)
{
    return error == ERROR_SERVICE_DOES_NOT_EXIST ? ERROR_SERVICE_MARKED_FOR_DELETE : error;
}

// Turns an error from the layers below into a BOOL and the last error. It is meant for calls made
// through a service handle, since it rewrites a missing service as one marked for deletion;
// opening and creating use Fail directly and keep the plain error.
BOOL Result(DWORD error)
{
    return error == ERROR_SUCCESS ? TRUE : Fail(ErrorThroughHandle(error));
}

// SERVICE_NO_CHANGE passes for each of the three, which suits a change; CreateServiceA has to
// refuse it separately, as a new service has no earlier value to keep.
bool ValidConfigChange(DWORD serviceType, DWORD startType, DWORD errorControl)
{
    // The own-process bit (0x10) is required and the interactive bit (0x100) may join it: 0x110
    // passes, 0x20 lacks the required bit, and 0x30 leaves 0x20 over. Start types run from
    // automatic (2) to disabled (4), so the boot and system starts meant for drivers are refused.
    const DWORD ownProcess = SERVICE_WIN32_OWN_PROCESS | SERVICE_INTERACTIVE_PROCESS;
    return (serviceType == SERVICE_NO_CHANGE || (serviceType & SERVICE_WIN32_OWN_PROCESS &&
                                                 (serviceType & ~ownProcess) == 0)) &&
           (startType == SERVICE_NO_CHANGE || (startType >= SERVICE_AUTO_START && startType <= SERVICE_DISABLED)) &&
           (errorControl == SERVICE_NO_CHANGE || errorControl <= 3);
}

// A field is left as it was when its argument is SERVICE_NO_CHANGE or null. An empty string is not
// null and does replace the old text, so callers that don't want that must check beforehand.
void ApplyChange(ServiceConfig& config, DWORD serviceType, DWORD startType, DWORD errorControl,
                 LPCSTR binaryPathName, LPCSTR displayName)
{
    if (serviceType != SERVICE_NO_CHANGE)
        config.type = serviceType;
    if (startType != SERVICE_NO_CHANGE)
        config.startType = startType;
    if (errorControl != SERVICE_NO_CHANGE)
        config.errorControl = errorControl;
    if (binaryPathName)
        config.imagePath = binaryPathName;
    if (displayName)
        config.displayName = displayName;
}

// Rights are settled once, when the handle is made. Later calls compare their need with the
// `granted` value kept in the entry and don't work the rights out again.
SC_HANDLE OpenedService(std::string name, DWORD desiredAccess)
{
    const DWORD rights = MapServiceRights(ServiceObject::Service, desiredAccess);
    if (!MayBeGranted(ServiceObject::Service, rights))
        return Fail<SC_HANDLE>(ERROR_ACCESS_DENIED);
    return InsertServiceHandle({ServiceObject::Service, rights, std::move(name)});
}

// Copies `text` to `cursor` and returns where it went.
LPSTR Place(char*& cursor, const std::string& text)
{
    // Nothing is checked here: the caller must have counted size + 1 bytes for each string.
    // Copying by size, not up to the first NUL, lets a string that holds NULs through whole.
    LPSTR placed = cursor;
    std::memcpy(cursor, text.c_str(), text.size() + 1);
    cursor += text.size() + 1;
    return placed;
}

} // namespace

SC_HANDLE OpenSCManagerA(LPCSTR machine, LPCSTR database, DWORD desiredAccess)
{
    if (!IsThisComputer(machine))
        return Fail<SC_HANDLE>(RPC_S_SERVER_UNAVAILABLE);
    if (database && !EqualsIgnoringAsciiCase(database, kActiveDatabase))
        return Fail<SC_HANDLE>(ERROR_DATABASE_DOES_NOT_EXIST);
    // The right to connect is part of each manager handle, whether or not the caller asked for it.
    const DWORD rights = MapServiceRights(ServiceObject::Manager, desiredAccess) | SC_MANAGER_CONNECT;
    if (!MayBeGranted(ServiceObject::Manager, rights))
        return Fail<SC_HANDLE>(ERROR_ACCESS_DENIED);
    // Running out of memory is reported through the last error, since callers of this API don't
    // expect a C++ exception. The other entry points do the same.
    try {
        return InsertServiceHandle({ServiceObject::Manager, rights, {}});
    } catch (const std::bad_alloc&) {
        return Fail<SC_HANDLE>(ERROR_NOT_ENOUGH_MEMORY);
    }
}

SC_HANDLE OpenServiceA(SC_HANDLE manager, LPCSTR serviceName, DWORD desiredAccess)
{
    if (!ResolveServiceHandle(manager, ServiceObject::Manager))
        return nullptr;
    if (!serviceName || !IsValidServiceName(serviceName))
        return Fail<SC_HANDLE>(ERROR_INVALID_NAME);
    try {
        std::string registered;
        // The handle keeps the name as it is spelled in the registry, not as the caller typed it;
        // the search ignores ASCII case.
        if (LONG err = RegisteredServiceName(serviceName, registered); err != ERROR_SUCCESS)
            return Fail<SC_HANDLE>(static_cast<DWORD>(err));
        return OpenedService(std::move(registered), desiredAccess);
    } catch (const std::bad_alloc&) {
        return Fail<SC_HANDLE>(ERROR_NOT_ENOUGH_MEMORY);
    }
}

SC_HANDLE CreateServiceA(SC_HANDLE manager, LPCSTR serviceName, LPCSTR displayName, DWORD desiredAccess,
                         DWORD serviceType, DWORD startType, DWORD errorControl, LPCSTR binaryPathName,
                         LPCSTR, LPDWORD tagId, LPCSTR, LPCSTR, LPCSTR)
{
    const std::optional<ServiceHandleEntry> owner = ResolveServiceHandle(manager, ServiceObject::Manager);
    if (!owner)
        return nullptr;
    // The right to create belongs to the manager handle; `desiredAccess` concerns only the service
    // handle that is returned.
    if (!(owner->granted & SC_MANAGER_CREATE_SERVICE))
        return Fail<SC_HANDLE>(ERROR_ACCESS_DENIED);
    if (!serviceName || !IsValidServiceName(serviceName))
        return Fail<SC_HANDLE>(ERROR_INVALID_NAME);
    if (!binaryPathName || !*binaryPathName || serviceType == SERVICE_NO_CHANGE || startType == SERVICE_NO_CHANGE ||
        errorControl == SERVICE_NO_CHANGE || !ValidConfigChange(serviceType, startType, errorControl))
        return Fail<SC_HANDLE>(ERROR_INVALID_PARAMETER);
    try {
        ServiceRecord existing;
        // This look tells a service awaiting deletion from one that simply exists. It isn't the
        // only guard: CreateServiceRecord refuses a key that appeared in the meantime.
        if (ReadServiceRecord(serviceName, existing) == ERROR_SUCCESS)
            return Fail<SC_HANDLE>(existing.markedForDelete ? ERROR_SERVICE_MARKED_FOR_DELETE : ERROR_SERVICE_EXISTS);
        ServiceConfig config;
        // A null or empty display name falls back on the service name, so a new service is stored
        // with a name to show.
        ApplyChange(config, serviceType, startType, errorControl, binaryPathName,
                    displayName && *displayName ? displayName : serviceName);
        if (LONG err = CreateServiceRecord(serviceName, config); err != ERROR_SUCCESS)
            return Fail<SC_HANDLE>(static_cast<DWORD>(err));
        if (tagId)
            *tagId = 0;
        return OpenedService(serviceName, desiredAccess);
    } catch (const std::bad_alloc&) {
        return Fail<SC_HANDLE>(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL ChangeServiceConfigA(SC_HANDLE service, DWORD serviceType, DWORD startType, DWORD errorControl,
                          LPCSTR binaryPathName, LPCSTR, LPDWORD tagId, LPCSTR, LPCSTR, LPCSTR,
                          LPCSTR displayName)
{
    const std::optional<ServiceHandleEntry> entry = ServiceFor(service, SERVICE_CHANGE_CONFIG);
    if (!entry)
        return FALSE;
    // A null path keeps the present one, but an empty path is refused because it would leave the
    // service with no image to start.
    if (!ValidConfigChange(serviceType, startType, errorControl) || (binaryPathName && !*binaryPathName))
        return Fail(ERROR_INVALID_PARAMETER);
    try {
        ServiceRecord record;
        if (LONG err = ReadServiceRecord(entry->name, record); err != ERROR_SUCCESS)
            return Result(static_cast<DWORD>(err));
        if (record.markedForDelete)
            return Fail(ERROR_SERVICE_MARKED_FOR_DELETE);
        // The changes are laid over the configuration just read, because WriteServiceConfig stores
        // all of its fields, the unchanged ones included.
        ApplyChange(record.config, serviceType, startType, errorControl, binaryPathName, displayName);
        if (tagId)
            *tagId = 0;
        return Result(static_cast<DWORD>(WriteServiceConfig(entry->name, record.config)));
    } catch (const std::bad_alloc&) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL QueryServiceConfigA(SC_HANDLE service, LPQUERY_SERVICE_CONFIGA config, DWORD bufferSize, LPDWORD bytesNeeded)
{
    const std::optional<ServiceHandleEntry> entry = ServiceFor(service, SERVICE_QUERY_CONFIG);
    if (!entry)
        return FALSE;
    // No buffer with a size of 0 is a valid way to ask how much room is needed; no buffer with any
    // other size is a mistake.
    if (!bytesNeeded || (!config && bufferSize))
        return Fail(ERROR_INVALID_PARAMETER);
    try {
        ServiceRecord record;
        if (LONG err = ReadServiceRecord(entry->name, record); err != ERROR_SUCCESS)
            return Result(static_cast<DWORD>(err));
        const ServiceConfig& c = record.config;
        // The strings after the structure: the image path, the group, the dependencies (a
        // list: its own NUL and the list's), the account and the display name.
        const size_t strings = c.imagePath.size() + 1 + 1 + 2 + sizeof kStartName + c.displayName.size() + 1;
        // With an image path of 10 characters and a display name of 4, the strings take 11 + 1 + 2
        // + 12 + 5 = 31 bytes after the structure.
        const size_t needed = sizeof(QUERY_SERVICE_CONFIGA) + strings;
        *bytesNeeded = static_cast<DWORD>(needed);
        // The size has been stored by now, so the caller can allocate that much and call again.
        if (!config || bufferSize < needed)
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        // `config + 1` is the first byte past the structure, still in the caller's buffer. The
        // pointers set below lead into that buffer and are good only as long as it is. The order
        // of the Place calls sets the layout, and their total must match the count above.
        char* cursor = reinterpret_cast<char*>(config + 1);
        config->dwServiceType = c.type;
        config->dwStartType = c.startType;
        config->dwErrorControl = c.errorControl;
        config->lpBinaryPathName = Place(cursor, c.imagePath);
        config->lpLoadOrderGroup = Place(cursor, "");
        config->dwTagId = 0;
        // One NUL in the string and the one Place adds make the two bytes counted for an empty
        // list.
        config->lpDependencies = Place(cursor, std::string(1, '\0'));
        config->lpServiceStartName = Place(cursor, kStartName);
        config->lpDisplayName = Place(cursor, c.displayName);
        return TRUE;
    } catch (const std::bad_alloc&) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL QueryServiceStatus(SC_HANDLE service, LPSERVICE_STATUS status)
{
    const std::optional<ServiceHandleEntry> entry = ServiceFor(service, SERVICE_QUERY_STATUS);
    if (!entry)
        return FALSE;
    if (!status)
        return Fail(ERROR_INVALID_PARAMETER);
    try {
        ServiceRecord record;
        if (LONG err = ReadServiceRecord(entry->name, record); err != ERROR_SUCCESS)
            return Result(static_cast<DWORD>(err));
        *status = StatusOf(record);
        return TRUE;
    } catch (const std::bad_alloc&) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL StartServiceA(SC_HANDLE service, DWORD argumentCount, LPCSTR* arguments)
{
    const std::optional<ServiceHandleEntry> entry = ServiceFor(service, SERVICE_START);
    if (!entry)
        return FALSE;
    if (argumentCount && !arguments)
        return Fail(ERROR_INVALID_PARAMETER);
    try {
        std::vector<std::string> args;
        for (DWORD i = 0; i < argumentCount; ++i) {
            // Building a std::string from a null pointer is undefined, so a null entry is refused
            // before the copy. Nothing has been started at this point.
            if (!arguments[i])
                return Fail(ERROR_INVALID_PARAMETER);
            args.emplace_back(arguments[i]);
        }
        return Result(StartServiceProcess(entry->name, args));
    } catch (const std::bad_alloc&) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL ControlService(SC_HANDLE service, DWORD control, LPSERVICE_STATUS status)
{
    // Picks the right each control needs, with 0 standing for a control that isn't handled. The
    // handle is still resolved in that case, so a bad handle is reported before a bad control.
    const DWORD needed = control == SERVICE_CONTROL_STOP          ? SERVICE_STOP
                         : control == SERVICE_CONTROL_INTERROGATE ? SERVICE_INTERROGATE
                                                                  : 0;
    const std::optional<ServiceHandleEntry> entry = ServiceFor(service, needed);
    if (!entry)
        return FALSE;
    if (!status)
        return Fail(ERROR_INVALID_PARAMETER);
    if (needed == 0)
        return Fail(ERROR_INVALID_SERVICE_CONTROL);
    try {
        // StopServiceProcess fills `status` itself, also when it finds the service not running. If
        // the lock or the record can't be had, `status` stays untouched.
        if (control == SERVICE_CONTROL_STOP)
            return Result(StopServiceProcess(entry->name, *status));
        ServiceRecord record;
        if (LONG err = ReadServiceRecord(entry->name, record); err != ERROR_SUCCESS)
            return Result(static_cast<DWORD>(err));
        *status = StatusOf(record);
        // The caller gets the stopped status along with the failure, as `status` is filled before
        // the test.
        return status->dwCurrentState == SERVICE_STOPPED ? Fail(ERROR_SERVICE_NOT_ACTIVE) : TRUE;
    } catch (const std::bad_alloc&) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL DeleteService(SC_HANDLE service)
{
    const std::optional<ServiceHandleEntry> entry = ServiceFor(service, DELETE);
    if (!entry)
        return FALSE;
    try {
        // Success may mean that the service is only marked: while its process runs the record
        // stays, and a later stop or handle close finishes the deletion.
        return Result(RemoveService(entry->name));
    } catch (const std::bad_alloc&) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL CloseServiceHandle(SC_HANDLE handle)
{
    // The entry leaves the table first, so the handle is closed whatever happens to the service
    // below. A second close of the same value fails here.
    const std::optional<ServiceHandleEntry> entry = RemoveServiceHandle(handle);
    if (!entry)
        return FALSE;
    // Closing a service handle is one of the moments when a marked service whose process has ended
    // is cleared away. For any other service FinishRemoval changes nothing, and its outcome
    // doesn't affect the result of the close.
    if (entry->object == ServiceObject::Service) {
        try {
            FinishRemoval(entry->name);
        } catch (const std::bad_alloc&) {
            // The deletion waits for the next handle to close.
        }
    }
    return TRUE;
}
