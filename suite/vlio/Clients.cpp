/*
 * Keeps the process-wide table of clients and hands out the handles that name them. Handles of all
 * kinds share one counter and one map, so a lookup checks the kind as well as the number. The
 * engine lock guards the table, and FindClient leaves taking it to its callers.
 */
#include "Clients.h"

#include "kernel/errors.h"

#include <map>

namespace vlio {

namespace {

struct ClientTable {
    std::map<DWORD, std::unique_ptr<Client>> clients;  // guarded by EngineLock()
    DWORD nextHandle = 1;
};

ClientTable& Table()
{
    static ClientTable table;
    return table;
}

} // namespace

std::mutex& EngineLock()
{
    static std::mutex lock;
    return lock;
}

Client* FindClient(KindId kind, DWORD client)
{
    const auto it = Table().clients.find(client);
    return it != Table().clients.end() && it->second->Kind().id == kind ? it->second.get() : nullptr;
}

DWORD RegisterClient(KindId kind, const char* directory)
{
    try {
        DWORD error = 0;
        // Resolved before the lock is taken, so file system work here does not hold up other
        // clients.
        std::optional<ItemDirectory> dir = ResolveDirectory(directory, error);
        if (!dir) {
            SetLastError(error);
            return 0;
        }
        std::lock_guard<std::mutex> lock(EngineLock());
        ClientTable& table = Table();
        // Counting starts at 1 because 0 is the failure reply.
        const DWORD handle = table.nextHandle++;
        table.clients.emplace(handle, std::make_unique<Client>(KindOf(kind), std::move(*dir)));
        return handle;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
}

BOOL UnregisterClient(KindId kind, DWORD client)
{
    std::lock_guard<std::mutex> lock(EngineLock());
    if (!FindClient(kind, client)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Table().clients.erase(client);  // closes its files and ends its holds
    return TRUE;
}

} // namespace vlio
