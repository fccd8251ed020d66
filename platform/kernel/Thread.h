// The thread object: one per thread that has called the layer, signalled when it ends.
// Areas that keep state per thread (message queues) key it by Id() and may check a
// thread id with Find.
#pragma once

#include "KernelObject.h"
#include "sync.h"

#include <memory>

namespace vl::kernel {

class Thread final : public Waitable, public std::enable_shared_from_this<Thread> {
    struct PassKey {};

public:
    explicit Thread(PassKey) : Waitable(ObjectKind::Thread) {}

    // The calling thread's object, made on its first call; it is signalled when the thread
    // ends, however the thread was started.
    static std::shared_ptr<Thread> Current();
    // The object of a thread that is still running, or nullptr.
    static std::shared_ptr<Thread> Find(DWORD id);
    // Starts `proc(parameter)` on a new thread, held before its start routine while
    // `suspended` until Resume. nullptr with the last error set when the host refuses.
    static std::shared_ptr<Thread> Start(LPTHREAD_START_ROUTINE proc, LPVOID parameter,
                                         SIZE_T stackSize, bool suspended);

    // Fixed before the object is shared with any other thread.
    DWORD Id() const { return m_id; }
    bool HasEnded() const;
    // STILL_ACTIVE until the thread has ended.
    DWORD ExitCode() const;

    // Ends the calling thread, which must be this one, with `code`.
    [[noreturn]] void Exit(DWORD code);
    // Asks the thread to end with `code` in its current or next wait; see sync.h.
    void RequestEnd(DWORD code);
    // The previous suspend count; 0 once the thread has started.
    DWORD Resume();
    // The previous suspend count, or (DWORD)-1 once the thread has started.
    DWORD Suspend();

    bool IsSignaledFor(DWORD) const override { return m_ended; }

private:
    class ResumeGate;
    static void Bind(const std::shared_ptr<Thread>& thread);
    static void EndIfRequested(std::unique_lock<std::mutex>& held);
    static void* RunStarted(void* start);
    void SetEndCode(DWORD code);
    void Finish();

    DWORD m_id = 0;
    // Guarded by the dispatcher lock.
    bool m_ended = false;
    bool m_endRequested = false;
    DWORD m_endCode = 0;
    DWORD m_suspendCount = 0;
};

} // namespace vl::kernel
