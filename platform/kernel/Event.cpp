/*
 * Implements events as a flag, m_signaled, that Set changes under the dispatcher's lock before
 * notifying. SetEvent and ResetEvent share that path through SetEventState.
 */
#include "SyncObjects.h"
#include "sync.h"

using namespace vl::kernel;

namespace vl::kernel {

// Takes no lock itself, unlike Set. A manual-reset event keeps its signal until ResetEvent.
void Event::Satisfy(DWORD)
{
    if (!m_manualReset)
        m_signaled = false;  // an auto-reset event releases one waiter per signal
}

void Event::Set(bool signaled)
{
    {
        // The inner block stores the state and releases the lock before Notify runs.
        std::lock_guard<std::mutex> guard(Dispatcher::Lock());
        m_signaled = signaled;
    }
    Dispatcher::Notify();
}

} // namespace vl::kernel

namespace {

BOOL SetEventState(HANDLE handle, bool signaled)
{
    auto event = HandleTable::ResolveAs<Event>(handle, ObjectKind::Event);
    if (!event)
        return FALSE;
    event->Set(signaled);
    return TRUE;
}

} // namespace

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    return CreateNamedObject(name, ObjectKind::Event, [&] {
        return std::make_shared<Event>(manualReset != FALSE, initialState != FALSE);
    });
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR name)
{
    return OpenNamedObject(name, ObjectKind::Event);
}

BOOL SetEvent(HANDLE event)
{
    return SetEventState(event, true);
}

BOOL ResetEvent(HANDLE event)
{
    return SetEventState(event, false);
}
