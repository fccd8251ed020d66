// Slots are process-wide, values per thread. Each slot carries a generation, odd while it
// is allocated, so that a value left by an earlier owner of the slot reads as 0.
#include "sync.h"

#include "errors.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

constexpr DWORD kSlotCount = 1088;

struct Slots {
    std::mutex allocation;  // serialises TlsAlloc and TlsFree
    std::array<std::atomic<DWORD>, kSlotCount> generations{};
};

Slots& TheSlots()
{
    static Slots* slots = new Slots;  // never destroyed: threads may end after exit
    return *slots;
}

struct Value {
    DWORD generation = 0;
    LPVOID value = nullptr;
};

// Owned by the thread.
thread_local std::vector<Value> t_values;

// The live generation of `index`, or 0 with ERROR_INVALID_PARAMETER when it is not allocated.
DWORD LiveGeneration(DWORD index)
{
    if (index < kSlotCount) {
        const DWORD generation = TheSlots().generations[index].load(std::memory_order_acquire);
        if (generation % 2 == 1)
            return generation;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

} // namespace

DWORD TlsAlloc()
{
    Slots& slots = TheSlots();
    std::lock_guard<std::mutex> guard(slots.allocation);
    for (DWORD i = 0; i < kSlotCount; ++i) {
        std::atomic<DWORD>& generation = slots.generations[i];
        if (generation.load() % 2 == 0) {
            generation.fetch_add(1, std::memory_order_release);
            return i;
        }
    }
    SetLastError(ERROR_NO_MORE_ITEMS);
    return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD index)
{
    Slots& slots = TheSlots();
    std::lock_guard<std::mutex> guard(slots.allocation);
    if (!LiveGeneration(index))
        return FALSE;
    slots.generations[index].fetch_add(1, std::memory_order_release);
    return TRUE;
}

LPVOID TlsGetValue(DWORD index)
{
    const DWORD generation = LiveGeneration(index);
    if (!generation)
        return nullptr;
    SetLastError(ERROR_SUCCESS);  // callers tell a stored 0 from a failure by the last error
    if (index >= t_values.size() || t_values[index].generation != generation)
        return nullptr;
    return t_values[index].value;
}

BOOL TlsSetValue(DWORD index, LPVOID value)
{
    const DWORD generation = LiveGeneration(index);
    if (!generation)
        return FALSE;
    if (index >= t_values.size())
        t_values.resize(index + 1);
    t_values[index] = {generation, value};
    return TRUE;
}
