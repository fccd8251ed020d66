/*
 * Implements recursive mutexes over the dispatcher lock. Satisfy gives a thread the mutex or
 * deepens its hold, Release undoes one level, and AbandonMutexesOwnedBy frees those a thread still
 * holds. Neither Satisfy nor AbandonMutexesOwnedBy takes the lock, so their callers must hold it.
 */
#include "SyncObjects.h"
#include "Thread.h"

#include <unordered_set>

using namespace vl::kernel;

namespace {

// Every mutex alive, so that a thread's end can abandon those it owns.
// Guarded by the dispatcher lock.
std::unordered_set<Mutex*>& LiveMutexes()
{
    // Never destroyed, so a mutex that goes away during process exit can still take itself out.
    static auto* mutexes = new std::unordered_set<Mutex*>;
    return *mutexes;
}

} // namespace

namespace vl::kernel {

Mutex::Mutex(DWORD owner) : Waitable(ObjectKind::Mutex), m_owner(owner), m_count(owner ? 1 : 0)
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    LiveMutexes().insert(this);
}

Mutex::~Mutex()
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    LiveMutexes().erase(this);
}

void Mutex::Satisfy(DWORD tid)
{
    if (m_owner == tid) {
        ++m_count;
        return;
    }
    m_owner = tid;
    m_count = 1;
    // The mark moves to the first owner after the abandonment, so later owners do not see it
    // again.
    m_acquiredAbandoned = m_abandoned;
    m_abandoned = false;
}

bool Mutex::TakeAbandoned()
{
    const bool abandoned = m_acquiredAbandoned;
    m_acquiredAbandoned = false;
    return abandoned;
}

bool Mutex::Release(DWORD tid)
{
    {
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        // Owner 0 means free; without the second test a tid of 0 would match a free mutex and
        // drive its count below zero.
        if (m_owner != tid || m_owner == 0)
            return false;
        if (--m_count > 0)
            return true;
        m_owner = 0;
    }
    Dispatcher::Notify();
    return true;
}

void AbandonMutexesOwnedBy(DWORD tid)
{
    for (Mutex* mutex : LiveMutexes()) {
        if (mutex->m_owner == tid) {
            mutex->m_owner = 0;
            mutex->m_count = 0;
            mutex->m_abandoned = true;
        }
    }
}

} // namespace vl::kernel

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name)
{
    const DWORD owner = initialOwner ? Thread::Current()->Id() : 0;
    // The lambda runs only for a new object, so initialOwner has no effect on a mutex that already
    // exists.
    return CreateNamedObject(name, ObjectKind::Mutex, [&] { return std::make_shared<Mutex>(owner); });
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name)
{
    return OpenNamedObject(name, ObjectKind::Mutex);
}

BOOL ReleaseMutex(HANDLE handle)
{
    auto mutex = HandleTable::ResolveAs<Mutex>(handle, ObjectKind::Mutex);
    if (!mutex)
        return FALSE;
    if (!mutex->Release(CurrentThreadId())) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}
