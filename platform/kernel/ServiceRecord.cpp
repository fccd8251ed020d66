/*
 * Keeps each service as a registry key under SYSTEM\CurrentControlSet\Services and turns its
 * values into a ServiceRecord and back. A read fetches the whole value list and picks from it.
 * Writes of values go through Edit, whose callback changes only the values it is concerned with,
 * so the configuration, the process and the deletion flag can be stored separately without wiping
 * one another. No function here takes the services' lock, so a caller whose read and write must
 * belong together has to hold it.
 */
#include "ServiceRecord.h"

#include "AsciiCase.h"
#include "LittleEndian.h"
#include "RegistryStore.h"
#include "registry.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace vl::kernel {

namespace {

constexpr size_t kMaxServiceName = 256;

// The value names of a service's key. The Vl ones are this layer's record of the process.
constexpr std::string_view kType = "Type";
constexpr std::string_view kStart = "Start";
constexpr std::string_view kErrorControl = "ErrorControl";
constexpr std::string_view kImagePath = "ImagePath";
constexpr std::string_view kDisplayName = "DisplayName";
// The process id and the start time count only as a pair; ReadServiceRecord reports no process
// when either is missing.
constexpr std::string_view kProcessId = "VlProcessId";
constexpr std::string_view kProcessStart = "VlProcessStart";
constexpr std::string_view kStopRequested = "VlStopRequested";
constexpr std::string_view kDeleteFlag = "DeleteFlag";

// The name becomes a single path element and isn't checked here, so it should have passed
// IsValidServiceName.
RegistryKeyPath KeyOf(std::string_view name)
{
    RegistryKeyPath path;
    path.root = RegistryRoot::LocalMachine;
    path.names = {"SYSTEM", "CurrentControlSet", "Services", std::string(name)};
    return path;
}

// A missing or deleted key means that there is no such service. Other codes, ERROR_SUCCESS among
// them, pass through unchanged.
LONG ServiceError(LONG registryError)
{
    return registryError == ERROR_FILE_NOT_FOUND || registryError == ERROR_KEY_DELETED
               ? ERROR_SERVICE_DOES_NOT_EXIST
               : registryError;
}

// The pointer leads into `values` and is good only until the list changes.
const RegistryValue* Find(const std::vector<RegistryValue>& values, std::string_view name)
{
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const RegistryValue& v) { return EqualsIgnoringAsciiCase(v.name, name); });
    return it == values.end() ? nullptr : &*it;
}

// A value that is missing, of another type or of the wrong size reads as absent, so the caller's
// default applies instead of a misread number.
std::optional<DWORD> DwordOf(const std::vector<RegistryValue>& values, std::string_view name)
{
    const RegistryValue* v = Find(values, name);
    if (!v || v->type != REG_DWORD || v->data.size() != sizeof(DWORD))
        return std::nullopt;
    return GetDword(v->data.data(), 0);
}

std::optional<std::string> TextOf(const std::vector<RegistryValue>& values, std::string_view name)
{
    const RegistryValue* v = Find(values, name);
    if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ))
        return std::nullopt;
    // Drops the stored NUL and whatever follows it. Data without a NUL is taken whole, since find
    // then gives npos: "abc" with or without its NUL reads as "abc".
    return v->data.substr(0, v->data.find('\0'));
}

void Set(std::vector<RegistryValue>& values, std::string_view name, DWORD type, std::string data)
{
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const RegistryValue& v) { return EqualsIgnoringAsciiCase(v.name, name); });
    // Appending may move the list's storage, so `it` is taken anew from insert. An existing value
    // keeps its place and spelling, which avoids a second one differing only in case.
    if (it == values.end())
        it = values.insert(values.end(), RegistryValue{std::string(name), type, {}});
    it->type = type;
    it->data = std::move(data);
}

void SetDwordValue(std::vector<RegistryValue>& values, std::string_view name, DWORD value)
{
    std::string data(sizeof(DWORD), '\0');
    SetDword(data.data(), 0, value);
    Set(values, name, REG_DWORD, std::move(data));
}

void SetText(std::vector<RegistryValue>& values, std::string_view name, DWORD type, const std::string& text)
{
    // Registry strings are stored with their closing NUL, which TextOf takes off again.
    Set(values, name, type, text + '\0');
}

void Remove(std::vector<RegistryValue>& values, std::string_view name)
{
    std::erase_if(values, [&](const RegistryValue& v) { return EqualsIgnoringAsciiCase(v.name, name); });
}

void PutConfig(std::vector<RegistryValue>& values, const ServiceConfig& config)
{
    SetDwordValue(values, kType, config.type);
    SetDwordValue(values, kStart, config.startType);
    SetDwordValue(values, kErrorControl, config.errorControl);
    SetText(values, kImagePath, REG_EXPAND_SZ, config.imagePath);
    SetText(values, kDisplayName, REG_SZ, config.displayName);
}

LONG Edit(std::string_view name, const RegistryStore::ValuesEdit& edit)
{
    return ServiceError(ProcessRegistryStore().EditValues(KeyOf(name), edit));
}

// Works from the bottom up, so a key is deleted only after its subkeys are gone. The first error
// ends the work and is returned; subkeys already deleted by then stay deleted.
LONG DeleteTree(RegistryStore& store, const RegistryKeyPath& key)
{
    std::vector<std::string> subkeys;
    LONG err = store.ListSubkeys(key, subkeys);
    for (const std::string& subkey : subkeys) {
        if (err != ERROR_SUCCESS)
            break;
        RegistryKeyPath below = key;
        below.names.push_back(subkey);
        err = DeleteTree(store, below);
    }
    return err == ERROR_SUCCESS ? store.DeleteKey(key) : err;
}

} // namespace

// The length is counted in bytes: 256 pass and 257 don't. Both slashes are refused, as the name
// has to stay one element of a key path.
bool IsValidServiceName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxServiceName && name.find_first_of("\\/") == std::string_view::npos;
}

LONG RegisteredServiceName(std::string_view name, std::string& registered)
{
    RegistryKeyPath services = KeyOf(name);
    // Dropping the last element leaves the parent key, whose subkeys are the registered services.
    services.names.pop_back();
    std::vector<std::string> names;
    if (LONG err = ProcessRegistryStore().ListSubkeys(services, names); err != ERROR_SUCCESS)
        return ServiceError(err);
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const std::string& n) { return EqualsIgnoringAsciiCase(n, name); });
    if (it == names.end())
        return ERROR_SERVICE_DOES_NOT_EXIST;
    registered = *it;
    return ERROR_SUCCESS;
}

LONG ReadServiceRecord(std::string_view name, ServiceRecord& record)
{
    std::vector<RegistryValue> values;
    const LONG err = ProcessRegistryStore().ReadValues(KeyOf(name), values);
    if (err != ERROR_SUCCESS)
        return ServiceError(err);
    // Defaults replace whatever the caller's record held, so nothing from an earlier read
    // survives. After a failed read the record is left as it was.
    record = ServiceRecord{};
    ServiceConfig& config = record.config;
    config.type = DwordOf(values, kType).value_or(config.type);
    config.startType = DwordOf(values, kStart).value_or(config.startType);
    config.errorControl = DwordOf(values, kErrorControl).value_or(config.errorControl);
    config.imagePath = TextOf(values, kImagePath).value_or("");
    config.displayName = TextOf(values, kDisplayName).value_or("");
    const std::optional<DWORD> pid = DwordOf(values, kProcessId);
    const std::optional<std::string> start = TextOf(values, kProcessStart);
    // The identity is put in the record only if both values exist and the start time parses as a
    // number. Otherwise `process` stays empty and the service counts as stopped.
    ProcessIdentity identity{static_cast<pid_t>(pid.value_or(0)), 0};
    if (pid && start &&
        std::from_chars(start->data(), start->data() + start->size(), identity.startTime).ec == std::errc())
        record.process = identity;
    record.stopRequested = DwordOf(values, kStopRequested).value_or(0) != 0;
    record.markedForDelete = DwordOf(values, kDeleteFlag).value_or(0) != 0;
    return ERROR_SUCCESS;
}

LONG CreateServiceRecord(std::string_view name, const ServiceConfig& config)
{
    bool created = false;
    const LONG err = ProcessRegistryStore().CreateKey(KeyOf(name), created);
    if (err != ERROR_SUCCESS)
        return err;
    // The store itself tells whether this call made the key, so of two callers creating the same
    // name only the one that made it goes on to write the configuration.
    if (!created)
        return ERROR_SERVICE_EXISTS;
    return WriteServiceConfig(name, config);
}

LONG WriteServiceConfig(std::string_view name, const ServiceConfig& config)
{
    return Edit(name, [&](std::vector<RegistryValue>& values) {
        PutConfig(values, config);
        return ERROR_SUCCESS;
    });
}

LONG WriteServiceProcess(std::string_view name, const std::optional<ProcessIdentity>& process, bool stopRequested)
{
    return Edit(name, [&](std::vector<RegistryValue>& values) {
        // Without a process both values go, so no half of an old identity is left behind.
        if (process) {
            SetDwordValue(values, kProcessId, static_cast<DWORD>(process->pid));
            SetText(values, kProcessStart, REG_SZ, std::to_string(process->startTime));
        } else {
            Remove(values, kProcessId);
            Remove(values, kProcessStart);
        }
        // The flag is removed rather than set to 0; ReadServiceRecord takes both as no request.
        if (stopRequested)
            SetDwordValue(values, kStopRequested, 1);
        else
            Remove(values, kStopRequested);
        return ERROR_SUCCESS;
    });
}

// Sets only the flag. The key and its process values stay, so the running service can still be
// found and stopped until DeleteServiceRecord takes the key away.
LONG MarkServiceForDelete(std::string_view name)
{
    return Edit(name, [](std::vector<RegistryValue>& values) {
        SetDwordValue(values, kDeleteFlag, 1);
        return ERROR_SUCCESS;
    });
}

// Deletes the key with everything below it, without asking whether the process still runs; callers
// have to settle that first.
LONG DeleteServiceRecord(std::string_view name)
{
    return ServiceError(DeleteTree(ProcessRegistryStore(), KeyOf(name)));
}

} // namespace vl::kernel
