// Kernel objects behind HANDLEs: one process-wide table, reference counted objects,
// and the dispatcher that every wait goes through.
#pragma once

#include "errors.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>

namespace vl::kernel {

enum class ObjectKind { File, FindFile, Event, Mutex, Semaphore, Thread, Process, Timer, Other };

class KernelObject {
public:
    explicit KernelObject(ObjectKind kind) : m_kind(kind) {}
    virtual ~KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    ObjectKind Kind() const { return m_kind; }
    virtual bool IsWaitable() const { return false; }

private:
    ObjectKind m_kind;
};

// An object a thread can wait on. Its signal state is read and changed only under
// the dispatcher lock; whoever changes it calls Dispatcher::Notify afterwards.
class Waitable : public KernelObject {
public:
    using KernelObject::KernelObject;
    bool IsWaitable() const override { return true; }

    // Whether a wait by thread `tid` would be satisfied now.
    virtual bool IsSignaledFor(DWORD tid) const = 0;
    // Called once a wait by `tid` is satisfied: an auto-reset event resets, a mutex is owned.
    virtual void Satisfy(DWORD tid) { (void)tid; }
};

class Dispatcher {
public:
    static std::mutex& Lock();
    // Wakes every waiter to re-check its objects; call with the lock released or held.
    static void Notify();

    // Waits until one (or all) of `objects` is signalled for the calling thread or the
    // time runs out. Returns the index satisfied (0 for a satisfied wait-all) or kTimedOut.
    static constexpr int kTimedOut = -1;
    static int Wait(std::span<const std::shared_ptr<Waitable>> objects, bool waitAll, DWORD ms);

    // Set by the thread code so that a thread asked to end (TerminateThread) ends in its
    // current or next wait: the check runs with the lock held at every turn of every wait,
    // and when the thread must end it releases the lock and does not return.
    using EndRequestCheck = void (*)(std::unique_lock<std::mutex>& held);
    static void SetEndRequestCheck(EndRequestCheck check);
};

// The calling thread's id, the one GetCurrentThreadId reports and waits are owned by.
DWORD CurrentThreadId();

// The handle table. Handles are multiples of 4 from 4 upwards, never reused while open;
// GetCurrentProcess and GetCurrentThread return pseudo handles that Resolve understands.
class HandleTable {
public:
    static HANDLE Insert(std::shared_ptr<KernelObject> object);
    // The object for `h`, or nullptr with ERROR_INVALID_HANDLE set.
    static std::shared_ptr<KernelObject> Resolve(HANDLE h);
    template <typename T>
    static std::shared_ptr<T> ResolveAs(HANDLE h, ObjectKind kind);
    // Removes `h`; false with ERROR_INVALID_HANDLE when it is not open.
    static bool Close(HANDLE h);
};

// The pseudo handles: GetCurrentProcess() and GetCurrentThread().
inline const HANDLE kCurrentProcessPseudoHandle = reinterpret_cast<HANDLE>(-1);
inline const HANDLE kCurrentThreadPseudoHandle = reinterpret_cast<HANDLE>(-2);

// The process and thread code each say what their pseudo handle stands for.
using PseudoHandleResolver = std::shared_ptr<KernelObject> (*)();
void SetPseudoHandleResolver(HANDLE pseudo, PseudoHandleResolver resolver);

template <typename T>
std::shared_ptr<T> HandleTable::ResolveAs(HANDLE h, ObjectKind kind)
{
    std::shared_ptr<KernelObject> object = Resolve(h);
    if (!object)
        return nullptr;
    // Two classes may share a kind (a child's primary thread is a Thread too), so the
    // class is checked as well: a handle of the other one is invalid here, not a crash.
    std::shared_ptr<T> typed = object->Kind() == kind ? std::dynamic_pointer_cast<T>(object) : nullptr;
    if (!typed)
        SetLastError(ERROR_INVALID_HANDLE);
    return typed;
}

} // namespace vl::kernel
