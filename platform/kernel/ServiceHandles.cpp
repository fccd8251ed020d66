#include "ServiceHandles.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace vl::kernel {

namespace {

// Values far from the kernel table's, in steps of 4, never reused while the process runs.
constexpr std::uintptr_t kFirstHandle = 0x5C000;

struct Table {
    std::mutex lock;
    std::uintptr_t next = kFirstHandle;  // guarded by lock
    std::map<std::uintptr_t, ServiceHandleEntry> entries;  // guarded by lock
};

Table& TheTable()
{
    // Never destroyed: handles may be closed from static destructors.
    static auto* table = new Table;
    return *table;
}

} // namespace

SC_HANDLE InsertServiceHandle(ServiceHandleEntry entry)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const std::uintptr_t value = table.next;
    table.next += 4;
    table.entries.emplace(value, std::move(entry));
    return reinterpret_cast<SC_HANDLE>(value);
}

std::optional<ServiceHandleEntry> ResolveServiceHandle(SC_HANDLE handle, ServiceObject object)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == table.entries.end() || it->second.object != object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    return it->second;
}

std::optional<ServiceHandleEntry> RemoveServiceHandle(SC_HANDLE handle)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == table.entries.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    ServiceHandleEntry entry = std::move(it->second);
    table.entries.erase(it);
    return entry;
}

} // namespace vl::kernel
