/*
 * Joining runs once: it claims a place, starts serving the control socket and adds a window
 * listener that rewrites this process's record file when its text changes. Membership holds the
 * directory, the place and the last published text, while g_place tells other threads that joining
 * is done. Until then, or after a failed join, OwnPlace gives 0 and CurrentDirectory asks the
 * environment afresh.
 */
#include "user/desktop/Desktop.h"

#include "user/Window.h"
#include "user/WindowHandles.h"
#include "user/desktop/ControlSocket.h"
#include "user/desktop/DesktopDirectory.h"
#include "user/desktop/ProcessPlaces.h"
#include "user/desktop/RemoteWindow.h"
#include "user/desktop/WindowRecords.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace vl::user::desktop {

namespace {

struct Membership {
    std::string dir;  // fixed once joined
    uint32_t place = 0;
    std::mutex publishing;  // guards published and the record file's writes
    std::string published;
};

// Stored with release order after TakePlace has filled Membership, so a thread that loads a
// nonzero place here may read dir without a lock.
std::atomic<uint32_t> g_place{0};

Membership& Member()
{
    static auto* member = new Membership;  // written once, by Join's call_once
    return *member;
}

std::vector<WindowRecord> OwnTopLevels(uint32_t place)
{
    std::vector<WindowRecord> records;
    Guard guard(Lock());
    for (HWND top : Desktop().children) {
        const Window* w = FindWindowObject(top);
        if (!w || PlaceOf(top) != place || w->destroying)
            continue;
        WindowRecord r;
        r.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(top));
        r.processId = static_cast<DWORD>(::getpid());
        r.threadId = w->threadId;
        r.classAtom = w->cls ? w->cls->atom : 0;
        r.visible = (w->style & WS_VISIBLE) != 0;
        r.iconic = (w->style & WS_MINIMIZE) != 0;
        r.className = w->cls ? w->cls->name : std::string();
        r.caption = w->text;
        records.push_back(std::move(r));
    }
    return records;
}

// Any change may be one others can see; the file is written only when its text changes.
void Publish()
{
    Membership& m = Member();
    const std::string text = FormatWindowRecords(OwnTopLevels(m.place));
    // PublishFile uses one temporary name per path, so two threads writing at once would spoil
    // each other's file. After a failed write published keeps its old text, and the next change
    // tries again.
    std::lock_guard<std::mutex> guard(m.publishing);
    if (text != m.published && PublishFile(PlaceFile(m.dir, m.place, "windows"), text))
        m.published = text;
}

// Runs on a normal exit only; a killed process leaves its files to whoever finds its lock free.
void Leave()
{
    Membership& m = Member();
    ::unlink(PlaceFile(m.dir, m.place, "windows").c_str());
    ::unlink(PlaceFile(m.dir, m.place, "sock").c_str());
    ::unlink(PlaceFile(m.dir, m.place, "lock").c_str());
}

uint32_t TakePlace()
{
    Membership& m = Member();
    m.dir = DesktopPathFromEnvironment();
    if (OpenDesktopDirectory(m.dir) != 0)
        return 0;
    int lockFd = -1;
    const uint32_t place = ClaimPlace(m.dir, &lockFd);
    if (!place)
        return 0;
    if (!ServeControlSocket(PlaceFile(m.dir, place, "sock"), ServeControlRequest)) {
        ::close(lockFd);
        return 0;
    }
    // The lock stays held, on purpose, until the process ends.
    m.place = place;
    // Publish reads m.place, so the listener is added only once that is set.
    AddWindowListener([](HWND, WindowChange) { Publish(); });
    std::atexit(Leave);
    return place;
}

} // namespace

uint32_t OwnPlace()
{
    return g_place.load(std::memory_order_acquire);
}

uint32_t Join()
{
    static std::once_flag once;
    // A failed join is final too: later calls skip TakePlace and return 0.
    std::call_once(once, [] { g_place.store(TakePlace(), std::memory_order_release); });
    return OwnPlace();
}

std::optional<std::string> CurrentDirectory()
{
    if (OwnPlace())
        return Member().dir;
    std::string dir = DesktopPathFromEnvironment();
    if (OpenDesktopDirectory(dir) != 0)
        return std::nullopt;
    return dir;
}

bool IsRemoteHandle(HWND hwnd)
{
    const uint32_t place = PlaceOf(hwnd);
    // With own place 3, a handle of place 5 is remote, while those of places 3 and 0 are not.
    return HasHandleShape(hwnd) && place != 0 && place != OwnPlace();
}

} // namespace vl::user::desktop
