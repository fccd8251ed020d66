// The engine's clients, by handle. One lock serialises every call into the engine; the
// editing holds between processes are the lock file's (ItemLock).
#pragma once

#include "Client.h"

#include "kernel/errors.h"

#include <mutex>
#include <new>

namespace vlio {

DWORD RegisterClient(KindId kind, const char* directory);
BOOL UnregisterClient(KindId kind, DWORD client);

std::mutex& EngineLock();
// The client of that handle and kind, or nullptr; call with EngineLock held.
Client* FindClient(KindId kind, DWORD client);

// Runs `op` on the client under the engine lock. An unknown client, or one of another
// kind, gives `failure` with ERROR_INVALID_HANDLE; running out of memory gives `failure`
// with ERROR_NOT_ENOUGH_MEMORY. No exception leaves the engine.
template <typename R, typename Op>
R WithClient(KindId kind, DWORD client, R failure, Op op)
{
    std::lock_guard<std::mutex> lock(EngineLock());
    Client* c = FindClient(kind, client);
    if (!c) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    try {
        return op(*c);
    } catch (const std::bad_alloc&) {
        c->Fail(ERROR_NOT_ENOUGH_MEMORY);
        return failure;
    }
}

// The previous value of a setting, after storing the new one.
template <typename T>
T Exchange(T& setting, T value)
{
    T previous = setting;
    setting = value;
    return previous;
}

} // namespace vlio
