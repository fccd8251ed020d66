// Events and mutexes, the objects behind CreateEventA and CreateMutexA.
#pragma once

#include "KernelObject.h"

#include <functional>
#include <memory>

namespace vl::kernel {

// State is guarded by the dispatcher lock, as for every Waitable.
class Event final : public Waitable {
public:
    Event(bool manualReset, bool signaled)
        : Waitable(ObjectKind::Event), m_manualReset(manualReset), m_signaled(signaled) {}

    bool IsSignaledFor(DWORD) const override { return m_signaled; }
    void Satisfy(DWORD) override;
    void Set(bool signaled);

private:
    const bool m_manualReset;
    bool m_signaled;
};

// Owned by one thread at a time, recursively. A mutex whose owner ends without releasing
// it is abandoned: the next thread that gets it is told so by its wait. Making or
// destroying one takes the dispatcher lock, so the last reference never goes under it.
class Mutex final : public Waitable {
public:
    explicit Mutex(DWORD owner);
    ~Mutex() override;

    bool IsSignaledFor(DWORD tid) const override { return m_owner == 0 || m_owner == tid; }
    void Satisfy(DWORD tid) override;
    // For the owner, right after the wait that gave it the mutex: whether the wait took it
    // from an owner that had ended. Call with the dispatcher lock held.
    bool TakeAbandoned();
    // False when `tid` does not own it.
    bool Release(DWORD tid);

private:
    friend void AbandonMutexesOwnedBy(DWORD tid);
    DWORD m_owner;
    DWORD m_count;
    bool m_abandoned = false;
    bool m_acquiredAbandoned = false;
};

// Called with the dispatcher lock held by the thread code as a thread ends.
void AbandonMutexesOwnedBy(DWORD tid);

// A handle to the object called `name` of `kind`, made by `make` when the name is new
// (ERROR_SUCCESS) and opened otherwise (ERROR_ALREADY_EXISTS); a null `name` always makes
// one. NULL with ERROR_INVALID_HANDLE when the name belongs to an object of another kind.
HANDLE CreateNamedObject(LPCSTR name, ObjectKind kind,
                         const std::function<std::shared_ptr<KernelObject>()>& make);
// A handle to an existing object called `name`; NULL with ERROR_FILE_NOT_FOUND or
// ERROR_INVALID_HANDLE (another kind).
HANDLE OpenNamedObject(LPCSTR name, ObjectKind kind);

} // namespace vl::kernel
