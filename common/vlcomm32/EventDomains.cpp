// Event domains: handlers per event number, triggered at once or queued and replayed by a
// one-shot multimedia timer.
//
// Every domain is in one registry under one lock, and every handle or address the caller
// gives is checked against it, so a deleted domain is refused, never read. Handlers are
// called without the lock held; a handler may register, unregister (itself or others),
// trigger, post or delete the domain during its call.
#include "vlcomm32.h"
#include "vlerrors.h"

#include "kernel/globalmem.h"
#include "kernel/mmtimer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

struct EventHandlerRecord {
    uint64_t serial = 0;  // tells a handler from a later one at the same place
    int flags = 0;
    int user = 0;
    EVENTPROC fn = nullptr;
};

struct tagEVENTENTRY {
    int event = 0;
    std::vector<EventHandlerRecord> handlers;  // in call order
};

struct EventPost {
    HGLOBAL domain;  // as given, NULL for the default domain
    int event;
    int valueOrFlags;  // trigger: the value; registration: the flags
    int flags;         // trigger: the flags
    EVENTPROC fn;
    int user;
};

struct tagEVENTDOMAIN {
    char name[32] = {};
    HGLOBAL handle = nullptr;
    std::vector<std::unique_ptr<tagEVENTENTRY>> entries;  // in the order they were made
    UINT timer = 0;
    std::vector<EventPost> triggers;       // at most VLEVENT_QUEUE_SIZE, oldest first
    std::vector<EventPost> registrations;  // likewise
};

namespace {

struct Registry {
    std::recursive_mutex lock;  // guards everything below and every domain's content
    std::vector<std::unique_ptr<tagEVENTDOMAIN>> domains;  // new domains at the end
    tagEVENTDOMAIN* defaultDomain = nullptr;
    uint64_t nextSerial = 1;
};

Registry& Domains()
{
    static Registry registry;
    return registry;
}

using Lock = std::unique_lock<std::recursive_mutex>;

tagEVENTDOMAIN* ByHandle(Registry& r, HGLOBAL handle)
{
    for (const auto& d : r.domains)
        if (d->handle == handle)
            return d.get();
    return nullptr;
}

bool IsLive(Registry& r, const tagEVENTDOMAIN* domain)
{
    return std::any_of(r.domains.begin(), r.domains.end(), [domain](const auto& d) { return d.get() == domain; });
}

// NULL: the default domain, made when missing and `create` is set.
tagEVENTDOMAIN* Resolve(Registry& r, HGLOBAL handle, bool create)
{
    if (handle)
        return ByHandle(r, handle);
    if (!r.defaultDomain && create)
        EventDomainGetDefault(FALSE);
    return r.defaultDomain;
}

tagEVENTENTRY* FindEntry(tagEVENTDOMAIN& d, int event)
{
    for (const auto& e : d.entries)
        if (e->event == event)
            return e.get();
    return nullptr;
}

const EventHandlerRecord* FindHandler(tagEVENTDOMAIN& d, int event, uint64_t serial)
{
    tagEVENTENTRY* entry = FindEntry(d, event);
    if (!entry)
        return nullptr;
    for (const EventHandlerRecord& h : entry->handlers)
        if (h.serial == serial)
            return &h;
    return nullptr;
}

// Removes the handlers that `match`; an entry left without handlers goes too.
template <typename Match>
void RemoveHandlers(tagEVENTDOMAIN& d, int event, Match match)
{
    tagEVENTENTRY* entry = FindEntry(d, event);
    if (!entry)
        return;
    std::erase_if(entry->handlers, match);
    if (entry->handlers.empty())
        std::erase_if(d.entries, [entry](const auto& e) { return e.get() == entry; });
}

int LockFailure()
{
    return DspErr(nullptr, VLERR_MEMORY_LOCK, VLSEV_SEVERE, 0, nullptr);
}

void CALLBACK EventTimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    Registry& r = Domains();
    auto* domain = reinterpret_cast<tagEVENTDOMAIN*>(user);
    std::vector<EventPost> triggers;
    std::vector<EventPost> registrations;
    {
        Lock guard(r.lock);
        if (!IsLive(r, domain))
            return;
        triggers.swap(domain->triggers);
        registrations.swap(domain->registrations);
    }
    bool stopped = false;
    for (const EventPost& post : triggers) {
        const int result = EventTrigger(post.domain, post.event, post.valueOrFlags, post.flags);
        Lock guard(r.lock);
        if (result == -1 || !IsLive(r, domain)) {
            stopped = true;
            break;
        }
    }
    for (size_t i = 0; !stopped && i < registrations.size(); ++i) {
        const EventPost& post = registrations[i];
        EventRegister(post.domain, post.event, post.valueOrFlags, post.fn, post.user);
        Lock guard(r.lock);
        stopped = !IsLive(r, domain);
    }
    if (stopped)
        return;
    Lock guard(r.lock);
    if (!IsLive(r, domain))
        return;
    domain->timer = 0;
    if (!domain->triggers.empty() || !domain->registrations.empty())
        EventTimerStart(0, domain);
}

// Queues `post` in the domain, or says why not.
int Post(HGLOBAL handle, const EventPost& post, bool isTrigger)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    tagEVENTDOMAIN* domain = Resolve(r, handle, isTrigger);
    if (!domain)
        return VLEVENT_NO_DOMAIN;
    std::vector<EventPost>& queue = isTrigger ? domain->triggers : domain->registrations;
    if (queue.size() >= VLEVENT_QUEUE_SIZE)
        return VLEVENT_QUEUE_FULL;
    queue.push_back(post);
    EventTimerStart(0, domain);
    return static_cast<int>(queue.size());
}

} // namespace

extern "C" HGLOBAL WINAPI EventDomainNew(LPCSTR name, int, int)
{
    HGLOBAL handle = GlobalAlloc(GHND, 1);
    if (!handle) {
        DspErr(nullptr, VLERR_NO_MEMORY, VLSEV_SEVERE, 0, nullptr);
        return nullptr;
    }
    auto domain = std::make_unique<tagEVENTDOMAIN>();
    domain->handle = handle;
    if (name)
        std::strncpy(domain->name, name, sizeof domain->name - 1);
    Registry& r = Domains();
    Lock guard(r.lock);
    r.domains.push_back(std::move(domain));
    return handle;
}

extern "C" tagEVENTDOMAIN* WINAPI EventDomainGetDefault(BOOL queryOnly)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    if (!r.defaultDomain && !queryOnly) {
        if (HGLOBAL handle = EventDomainNew("DEFAULT", 0, 0))
            r.defaultDomain = ByHandle(r, handle);
    }
    return r.defaultDomain;
}

extern "C" int WINAPI EventDomainDelete(HGLOBAL handle, int)
{
    Registry& r = Domains();
    std::unique_ptr<tagEVENTDOMAIN> removed;
    {
        Lock guard(r.lock);
        tagEVENTDOMAIN* domain = Resolve(r, handle, false);
        if (!domain) {
            guard.unlock();
            return handle ? LockFailure() : -1;
        }
        auto it = std::find_if(r.domains.begin(), r.domains.end(), [domain](const auto& d) { return d.get() == domain; });
        removed = std::move(*it);
        r.domains.erase(it);
        if (r.defaultDomain == domain)
            r.defaultDomain = nullptr;
    }
    // Outside the lock: killing waits for a replay that is running, and the replay takes it.
    if (removed->timer)
        timeKillEvent(removed->timer);
    GlobalFree(removed->handle);
    return 0;
}

extern "C" int WINAPI EventRegister(HGLOBAL handle, int event, int flags, EVENTPROC fn, int user)
{
    if (flags & VLEVENT_DEFER)
        return EventPostRegister(handle, event, flags, fn, user);
    Registry& r = Domains();
    Lock guard(r.lock);
    tagEVENTDOMAIN* domain = Resolve(r, handle, true);
    if (!domain) {
        guard.unlock();
        return LockFailure();
    }
    tagEVENTENTRY* entry = FindEntry(*domain, event);
    // A handler without a callback could never be called: refused, nothing added.
    if (!fn)
        return entry ? static_cast<int>(entry->handlers.size()) : 0;
    if (!entry) {
        domain->entries.push_back(std::make_unique<tagEVENTENTRY>());
        entry = domain->entries.back().get();
        entry->event = event;
    }
    if (EventHandlerIsRegistered(domain, fn, entry))
        return static_cast<int>(entry->handlers.size());
    const EventHandlerRecord added{r.nextSerial++, flags, user, fn};
    if (flags & (VLEVENT_FIRST | VLEVENT_FIRST_STOP))
        entry->handlers.insert(entry->handlers.begin(), added);
    else
        entry->handlers.push_back(added);
    return static_cast<int>(entry->handlers.size());
}

extern "C" int WINAPI EventUnregister(HGLOBAL handle, int event, EVENTPROC fn, int)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    tagEVENTDOMAIN* domain = Resolve(r, handle, true);
    if (!domain) {
        guard.unlock();
        return LockFailure();
    }
    RemoveHandlers(*domain, event, [fn](const EventHandlerRecord& h) { return h.fn == fn; });
    return 0;
}

extern "C" int WINAPI EventHandlerIsRegistered(tagEVENTDOMAIN*, EVENTPROC fn, tagEVENTENTRY* entry)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    if (!entry)
        return 0;
    return std::any_of(entry->handlers.begin(), entry->handlers.end(),
                       [fn](const EventHandlerRecord& h) { return h.fn == fn; }) ? 1 : 0;
}

extern "C" int WINAPI EventNumIsRegistered(HGLOBAL handle, int event, int)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    tagEVENTDOMAIN* domain = Resolve(r, handle, false);
    if (!domain) {
        guard.unlock();
        return handle ? (LockFailure(), 0) : 0;
    }
    return FindEntry(*domain, event) ? 1 : 0;
}

extern "C" int WINAPI EventsAnyRegistered(HGLOBAL handle, int, int)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    tagEVENTDOMAIN* domain = Resolve(r, handle, false);
    if (!domain) {
        guard.unlock();
        return handle ? (LockFailure(), 0) : 0;
    }
    return domain->entries.empty() ? 0 : 1;
}

extern "C" int WINAPI EventTrigger(HGLOBAL handle, int event, int value, int flags)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    tagEVENTDOMAIN* domain = Resolve(r, handle, false);
    if (!domain)
        return -1;
    tagEVENTENTRY* entry = FindEntry(*domain, event);
    if (!entry)
        return -2;
    if (flags & VLEVENT_DEFER) {
        guard.unlock();
        return EventPostTrigger(handle, event, value, flags);
    }
    // The handlers of this moment, in order; one removed before its turn is skipped.
    std::vector<uint64_t> due;
    for (const EventHandlerRecord& h : entry->handlers)
        due.push_back(h.serial);
    for (const uint64_t serial : due) {
        const EventHandlerRecord* current = FindHandler(*domain, event, serial);
        if (!current)
            continue;
        const EventHandlerRecord handler = *current;
        guard.unlock();
        const int result = handler.fn(event, value, handler.user);
        guard.lock();
        if (!IsLive(r, domain))
            return -1;
        if (result & VLEVENT_DELETE_DOMAIN) {
            const HGLOBAL own = domain->handle;
            guard.unlock();
            return EventDomainDelete(own, 0);
        }
        const bool stop = (handler.flags & (VLEVENT_STOP | VLEVENT_FIRST_STOP)) || (result & VLEVENT_STOP);
        if (!(handler.flags & VLEVENT_KEEP) && !(result & VLEVENT_KEEP)) {
            // Only this registration: the same callback registered again meanwhile stays.
            RemoveHandlers(*domain, event, [serial](const EventHandlerRecord& h) { return h.serial == serial; });
        }
        if (stop)
            break;
    }
    return 0;
}

extern "C" int WINAPI EventPostTrigger(HGLOBAL handle, int event, int value, int flags)
{
    return Post(handle, {handle, event, value, flags & ~VLEVENT_DEFER, nullptr, 0}, true);
}

extern "C" int WINAPI EventPostRegister(HGLOBAL handle, int event, int flags, EVENTPROC fn, int user)
{
    return Post(handle, {handle, event, flags & ~VLEVENT_DEFER, 0, fn, user}, false);
}

extern "C" UINT WINAPI EventTimerStart(DWORD, tagEVENTDOMAIN* domain)
{
    Registry& r = Domains();
    Lock guard(r.lock);
    if (!IsLive(r, domain) || domain->timer)
        return 0;
    const UINT timer = timeSetEvent(5, 1000, EventTimerProc, reinterpret_cast<DWORD_PTR>(domain), TIME_ONESHOT);
    domain->timer = timer;
    if (!timer) {
        // Left at 0, so the next post tries again.
        guard.unlock();
        DspErr(nullptr, VLERR_NO_MEMORY, VLSEV_SEVERE, 0, nullptr);
    }
    return timer;
}
