/*
 * Ties each host thread to one Thread object and records how it ends. Current binds a thread on
 * its first call, while Start makes the object first and waits until the new thread has bound
 * itself. Bind leaves a reference in a pthread key, and the key's destructor runs Finish, so
 * returning, Exit and a requested end all finish the same way. The dispatcher lock guards the end
 * and suspend state; the registry has its own lock, and the two are not held together here.
 */
#include "Thread.h"

#include "SyncObjects.h"

#include <algorithm>
#include <cerrno>
#include <future>
#include <unordered_map>

#include <pthread.h>
#include <unistd.h>

namespace vl::kernel {

namespace {

// The running threads by id; ids are reused by the host, so an entry is replaced by the
// newest thread of its id and removed only by its own thread.
struct Registry {
    std::mutex lock;  // guards threads
    // Weak, so that being listed does not keep an ended thread's object alive.
    std::unordered_map<DWORD, std::weak_ptr<Thread>> threads;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;  // never destroyed: threads may end after exit
    return *registry;
}

// Plain pointer, owned by the thread's host key below; null before the first call and
// after the thread has finished.
thread_local Thread* t_current = nullptr;

struct StartInfo {
    std::shared_ptr<Thread> thread;
    LPTHREAD_START_ROUTINE proc;
    LPVOID parameter;
    bool suspended;
    std::promise<void> bound;
};

SIZE_T StackSizeFor(SIZE_T requested, pthread_attr_t& attributes)
{
    size_t hostDefault = 0;
    ::pthread_attr_getstacksize(&attributes, &hostDefault);
    const auto page = static_cast<SIZE_T>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages, but never goes below the host's default: with 4096-byte pages 5000
    // becomes 8192, and a request of 0 yields the default.
    return std::max<SIZE_T>(hostDefault, (requested + page - 1) / page * page);
}

} // namespace

// Holds a started thread before its start routine while its suspend count is above 0.
class Thread::ResumeGate final : public Waitable {
public:
    explicit ResumeGate(const Thread& thread) : Waitable(ObjectKind::Other), m_thread(thread) {}
    bool IsSignaledFor(DWORD) const override { return m_thread.m_suspendCount == 0; }

private:
    // A plain reference is enough: RunStarted holds the thread object for as long as it waits on
    // the gate.
    const Thread& m_thread;
};

namespace {

// What GetCurrentThread stands for, registered as the library loads.
[[maybe_unused]] const bool g_pseudoHandleResolved = [] {
    SetPseudoHandleResolver(kCurrentThreadPseudoHandle,
                            [] { return std::shared_ptr<KernelObject>(Thread::Current()); });
    return true;
}();

} // namespace

void Thread::EndIfRequested(std::unique_lock<std::mutex>& held)
{
    if (t_current && t_current->m_endRequested) {
        // Finish takes the dispatcher lock as the thread goes, so the lock held here is given up
        // first.
        held.unlock();
        ::pthread_exit(nullptr);
    }
}

void Thread::Bind(const std::shared_ptr<Thread>& thread)
{
    // Made once, by the first thread to bind. The end check is installed in the same step, so it
    // is in place before any bound thread can be asked to end.
    static const pthread_key_t hostKey = [] {
        pthread_key_t key;
        // The host runs this as the thread ends, after the thread's C++ thread locals.
        ::pthread_key_create(&key, [](void* holder) {
            // Keeps the object alive until Finish has returned, even when this is the last
            // reference.
            std::unique_ptr<std::shared_ptr<Thread>> self(static_cast<std::shared_ptr<Thread>*>(holder));
            t_current = nullptr;
            (*self)->Finish();
        });
        Dispatcher::SetEndRequestCheck(&Thread::EndIfRequested);
        return key;
    }();
    thread->m_id = CurrentThreadId();
    ::pthread_setspecific(hostKey, new std::shared_ptr<Thread>(thread));
    t_current = thread.get();
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.threads[thread->m_id] = thread;
}

std::shared_ptr<Thread> Thread::Current()
{
    if (t_current)
        return t_current->shared_from_this();
    auto thread = std::make_shared<Thread>(PassKey{});
    Bind(thread);
    return thread;
}

std::shared_ptr<Thread> Thread::Find(DWORD id)
{
    std::shared_ptr<Thread> thread;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.threads.find(id);
        if (it != r.threads.end())
            thread = it->second.lock();
    }
    // HasEnded takes the dispatcher lock, so the registry lock is let go first. The test covers a
    // thread that Finish has marked as ended but not yet removed.
    if (thread && thread->HasEnded())
        return nullptr;
    return thread;
}

void* Thread::RunStarted(void* start)
{
    std::unique_ptr<StartInfo> info(static_cast<StartInfo*>(start));
    const std::shared_ptr<Thread> self = info->thread;
    Bind(self);
    info->bound.set_value();
    if (info->suspended) {
        const std::shared_ptr<Waitable> gate = std::make_shared<ResumeGate>(*self);
        // A thread asked to end while held here goes without ever running its start routine.
        Dispatcher::Wait({&gate, 1}, false, INFINITE);
    }
    self->SetEndCode(info->proc(info->parameter));
    return nullptr;
}

std::shared_ptr<Thread> Thread::Start(LPTHREAD_START_ROUTINE proc, LPVOID parameter,
                                      SIZE_T stackSize, bool suspended)
{
    auto thread = std::make_shared<Thread>(PassKey{});
    // No lock is needed yet, as no other thread can see the object.
    thread->m_suspendCount = suspended ? 1 : 0;
    auto info = std::make_unique<StartInfo>(StartInfo{thread, proc, parameter, suspended, {}});
    // Taken before the thread exists, because the new thread owns `info` and may free it early.
    std::future<void> bound = info->bound.get_future();

    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    ::pthread_attr_setstacksize(&attributes, StackSizeFor(stackSize, attributes));
    pthread_t host;
    const int rc = ::pthread_create(&host, &attributes, &Thread::RunStarted, info.get());
    ::pthread_attr_destroy(&attributes);
    if (rc != 0) {
        SetLastError(rc == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    info.release();  // the new thread owns it now
    // Once this returns, the object has its id and Find can reach it.
    bound.wait();
    return thread;
}

bool Thread::HasEnded() const
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    return m_ended;
}

DWORD Thread::ExitCode() const
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    // The code may be stored while the thread still runs, so m_ended decides whether it is shown.
    return m_ended ? m_endCode : STILL_ACTIVE;
}

void Thread::SetEndCode(DWORD code)
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    if (!m_endRequested)  // an earlier request to end decides the code
        m_endCode = code;
}

void Thread::Exit(DWORD code)
{
    // Stored before the thread goes, since Finish sets no code itself.
    SetEndCode(code);
    ::pthread_exit(nullptr);
}

void Thread::RequestEnd(DWORD code)
{
    {
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        // The first request wins; a later one cannot change the code.
        if (m_ended || m_endRequested)
            return;
        m_endRequested = true;
        m_endCode = code;
    }
    // Wakes a thread that is already waiting, so it notices the request now and not at some later
    // wake.
    Dispatcher::Notify();
}

DWORD Thread::Resume()
{
    DWORD previous;
    {
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        previous = m_suspendCount;
        if (m_suspendCount > 0)
            --m_suspendCount;
    }
    // Only the step from 1 to 0 opens the gate. A thread started suspended and suspended once more
    // has count 2: the first Resume returns 2 and wakes nobody, the second returns 1 and lets it
    // start.
    if (previous == 1)
        Dispatcher::Notify();
    return previous;
}

DWORD Thread::Suspend()
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    // At 0 the gate is open and is not waited on again, so raising the count could no longer hold
    // the thread.
    if (m_suspendCount == 0)
        return static_cast<DWORD>(-1);
    return m_suspendCount++;
}

void Thread::Finish()
{
    {
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        m_ended = true;
        // Done under the same lock as m_ended, so no waiter sees the thread ended while its
        // mutexes still count as owned.
        AbandonMutexesOwnedBy(m_id);
    }
    Dispatcher::Notify();
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.threads.find(m_id);
    // The host may have given this id to a newer thread already, whose entry must stay.
    if (it != r.threads.end() && it->second.lock().get() == this)
        r.threads.erase(it);
}

} // namespace vl::kernel
