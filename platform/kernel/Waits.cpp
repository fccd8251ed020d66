#include "SyncObjects.h"
#include "Thread.h"
#include "kernel/TickClock.h"

#include <algorithm>
#include <span>
#include <vector>

#include <sched.h>

using namespace vl::kernel;

namespace {

DWORD Fail(DWORD error)
{
    SetLastError(error);
    return WAIT_FAILED;
}

bool HasDuplicates(std::vector<std::shared_ptr<Waitable>> objects)
{
    std::sort(objects.begin(), objects.end());
    return std::adjacent_find(objects.begin(), objects.end()) != objects.end();
}

// The first of the objects a satisfied wait took that is a mutex its ended owner left.
int AbandonedIndex(std::span<const std::shared_ptr<Waitable>> taken)
{
    std::lock_guard<std::mutex> guard(Dispatcher::Lock());
    int found = -1;
    for (size_t i = 0; i < taken.size(); ++i) {
        if (taken[i]->Kind() == ObjectKind::Mutex &&
            static_cast<Mutex&>(*taken[i]).TakeAbandoned() && found < 0)
            found = static_cast<int>(i);
    }
    return found;
}

DWORD WaitOn(std::span<const HANDLE> handles, bool waitAll, DWORD ms)
{
    Thread::Current();  // a waiting thread owns mutexes and can be asked to end
    std::vector<std::shared_ptr<Waitable>> objects;
    objects.reserve(handles.size());
    for (HANDLE h : handles) {
        std::shared_ptr<KernelObject> object = HandleTable::Resolve(h);
        if (!object)
            return WAIT_FAILED;
        if (!object->IsWaitable())
            return Fail(ERROR_INVALID_HANDLE);
        objects.push_back(std::static_pointer_cast<Waitable>(std::move(object)));
    }
    // Taking one object twice in one wait-all would count a mutex twice.
    if (waitAll && HasDuplicates(objects))
        return Fail(ERROR_INVALID_PARAMETER);

    const int satisfied = Dispatcher::Wait(objects, waitAll, ms);
    if (satisfied == Dispatcher::kTimedOut)
        return WAIT_TIMEOUT;
    const std::span<const std::shared_ptr<Waitable>> taken =
        waitAll ? std::span<const std::shared_ptr<Waitable>>(objects)
                : std::span<const std::shared_ptr<Waitable>>(&objects[satisfied], 1);
    const int abandoned = AbandonedIndex(taken);
    if (abandoned >= 0)
        return WAIT_ABANDONED_0 + static_cast<DWORD>(waitAll ? abandoned : satisfied);
    return WAIT_OBJECT_0 + static_cast<DWORD>(satisfied);
}

} // namespace

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitOn({&handle, 1}, false, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles)
        return Fail(ERROR_INVALID_PARAMETER);
    return WaitOn({handles, count}, waitAll != FALSE, milliseconds);
}

void Sleep(DWORD milliseconds)
{
    Thread::Current();
    // A wait on nothing, so that a thread asked to end ends here as well.
    Dispatcher::Wait({}, false, milliseconds);
    if (milliseconds == 0)
        ::sched_yield();
    vl::kernel::NotifySlept(milliseconds);
}
