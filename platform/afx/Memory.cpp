#include "Memory.h"

#include "Exceptions.h"

#include <cstdlib>

namespace {
// Owned by each thread: a test's injected failures hit only its own allocations.
thread_local int t_failuresLeft = 0;
}

void* AfxAllocate(size_t nSize)
{
    if (t_failuresLeft > 0) {
        --t_failuresLeft;
        AfxThrowMemoryException();
    }
    void* p = std::malloc(nSize ? nSize : 1);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

void AfxFree(void* p) noexcept
{
    std::free(p);
}

void AfxSetAllocFailureCountdown(int nCount)
{
    t_failuresLeft = nCount > 0 ? nCount : 0;
}
