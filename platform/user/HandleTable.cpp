/*
 * Hands out handle values from one atomic counter starting at 0x10000.
 */
#include "HandleTable.h"

#include <atomic>

namespace vl::user {

uintptr_t NextHandleValue()
{
    static std::atomic<uintptr_t> next{0x10000};
    return next++;
}

} // namespace vl::user
