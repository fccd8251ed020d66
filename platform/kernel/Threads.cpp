/*
 * Carries the Win32 thread calls over to Thread objects held in the handle table. Calls that take
 * a handle resolve it to a shared_ptr first, which keeps the object alive for the length of the
 * call. When that gives nothing, they return their own failure value, FALSE or (DWORD)-1, and
 * leave the thread untouched.
 */
#include "Thread.h"

using namespace vl::kernel;

namespace {

std::shared_ptr<Thread> ResolveThread(HANDLE handle)
{
    return HandleTable::ResolveAs<Thread>(handle, ObjectKind::Thread);
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId)
{
    if (!startAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<Thread> thread =
        Thread::Start(startAddress, parameter, stackSize, (creationFlags & CREATE_SUSPENDED) != 0);
    if (!thread)
        return nullptr;
    // Has to precede the return below, which moves `thread` away and leaves it empty.
    if (threadId)
        *threadId = thread->Id();
    return HandleTable::Insert(std::move(thread));
}

HANDLE GetCurrentThread()
{
    return kCurrentThreadPseudoHandle;
}

DWORD GetCurrentThreadId()
{
    return CurrentThreadId();
}

void ExitThread(DWORD exitCode)
{
    Thread::Current()->Exit(exitCode);
}

BOOL TerminateThread(HANDLE handle, DWORD exitCode)
{
    std::shared_ptr<Thread> thread = ResolveThread(handle);
    if (!thread)
        return FALSE;
    // Compares objects rather than handles, so the caller is recognised whichever handle to itself
    // it passed.
    if (thread == Thread::Current())
        thread->Exit(exitCode);
    // TRUE reports that the request was made, not that the thread has already ended.
    thread->RequestEnd(exitCode);
    return TRUE;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode)
{
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<Thread> thread = ResolveThread(handle);
    if (!thread)
        return FALSE;
    *exitCode = thread->ExitCode();
    return TRUE;
}

DWORD ResumeThread(HANDLE handle)
{
    std::shared_ptr<Thread> thread = ResolveThread(handle);
    return thread ? thread->Resume() : static_cast<DWORD>(-1);
}

DWORD SuspendThread(HANDLE handle)
{
    std::shared_ptr<Thread> thread = ResolveThread(handle);
    if (!thread)
        return static_cast<DWORD>(-1);
    const DWORD previous = thread->Suspend();
    if (previous == static_cast<DWORD>(-1))
        SetLastError(ERROR_NOT_SUPPORTED);  // a running thread cannot be held on this host
    return previous;
}
