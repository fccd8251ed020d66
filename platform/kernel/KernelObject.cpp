/*
 * Hands out handle values for reference-counted objects and blocks threads until such objects are
 * signalled. The handle table and the dispatcher each have their own lock, so looking up a handle
 * does not hold up a wait. Every wait sleeps on one shared condition variable: a thread changes an
 * object under the dispatcher lock, then calls Notify, and the waiters test their own objects
 * again. Pseudo handles bypass the table and go to resolver functions, which have to be set before
 * such a handle resolves.
 */
#include "KernelObject.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

std::condition_variable& WaitCondition()
{
    // Never destroyed, like the lock: a thread that ends while the process exits still
    // notifies it from its thread-exit hook.
    static std::condition_variable* cv = new std::condition_variable;
    return *cv;
}

struct Table {
    std::mutex lock;  // guards objects and next
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    uintptr_t next = 4;
};

Table& TheTable()
{
    // Never destroyed: handles may still be closed from static destructors.
    static Table* table = new Table;
    return *table;
}

// Atomic because Resolve reads them without taking the table lock.
std::atomic<PseudoHandleResolver> g_processResolver{nullptr};
std::atomic<PseudoHandleResolver> g_threadResolver{nullptr};

std::atomic<PseudoHandleResolver>* ResolverFor(HANDLE pseudo)
{
    if (pseudo == kCurrentProcessPseudoHandle)
        return &g_processResolver;
    if (pseudo == kCurrentThreadPseudoHandle)
        return &g_threadResolver;
    return nullptr;
}

std::atomic<Dispatcher::EndRequestCheck> g_endRequestCheck{nullptr};

} // namespace

DWORD CurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

void Dispatcher::SetEndRequestCheck(EndRequestCheck check)
{
    g_endRequestCheck.store(check);
}

std::mutex& Dispatcher::Lock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

void Dispatcher::Notify()
{
    // All waiters share the one condition variable, so waking a single thread could pick one whose
    // objects did not change and leave the right one asleep.
    WaitCondition().notify_all();
}

int Dispatcher::Wait(std::span<const std::shared_ptr<Waitable>> objects, bool waitAll, DWORD ms)
{
    const DWORD tid = CurrentThreadId();
    // Fixed before the loop, so wake-ups meant for other threads do not lengthen the wait. Unused
    // when ms is INFINITE.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    const EndRequestCheck checkEnd = g_endRequestCheck.load();
    std::unique_lock<std::mutex> guard(Lock());
    for (;;) {
        if (checkEnd)
            checkEnd(guard);
        if (waitAll) {
            // Nothing is satisfied until all are signalled at once, so a thread still waiting for
            // one object does not consume another. An empty list succeeds at once.
            bool all = true;
            for (const auto& o : objects)
                all = all && o->IsSignaledFor(tid);
            if (all) {
                for (const auto& o : objects)
                    o->Satisfy(tid);
                return 0;
            }
        } else {
            // The lowest signalled index wins, and only that object is satisfied.
            for (size_t i = 0; i < objects.size(); ++i) {
                if (objects[i]->IsSignaledFor(tid)) {
                    objects[i]->Satisfy(tid);
                    return static_cast<int>(i);
                }
            }
        }
        if (ms == INFINITE) {
            WaitCondition().wait(guard);
        } else if (WaitCondition().wait_until(guard, deadline) == std::cv_status::timeout &&
                   std::chrono::steady_clock::now() >= deadline) {
            // One last look: the state may have changed just as the time ran out.
            bool ready = waitAll;
            for (const auto& o : objects)
                ready = waitAll ? (ready && o->IsSignaledFor(tid)) : (ready || o->IsSignaledFor(tid));
            // When ready, the loop turns once more and satisfies the objects above, still under
            // the same lock.
            if (!ready)
                return kTimedOut;
        }
    }
}

void SetPseudoHandleResolver(HANDLE pseudo, PseudoHandleResolver resolver)
{
    if (auto* slot = ResolverFor(pseudo))
        slot->store(resolver);
}

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    const uintptr_t value = t.next;
    t.next += 4;
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> HandleTable::Resolve(HANDLE h)
{
    if (auto* slot = ResolverFor(h)) {
        if (PseudoHandleResolver resolver = slot->load()) {
            if (auto object = resolver())
                return object;
        }
        // Reached both when no resolver is set and when the resolver has no object to give.
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
    if (it == t.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The caller gets its own reference, so the object outlives a Close on another thread.
    return it->second;
}

bool HandleTable::Close(HANDLE h)
{
    std::shared_ptr<KernelObject> released;  // destroyed outside the table lock
    Table& t = TheTable();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
        if (it == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        // Moved out so that erase drops an empty pointer. A destructor that uses handles itself
        // would otherwise block on the table lock, which is not recursive.
        released = std::move(it->second);
        t.objects.erase(it);
    }
    return true;
}

} // namespace vl::kernel
