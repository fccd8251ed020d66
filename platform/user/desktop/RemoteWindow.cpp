/*
 * Reads other processes' windows from their record files and sends changes to their control
 * sockets; the serving half, ServeControlRequest, carries out such requests here. On the asking
 * side each call goes through Ask, which first makes sure that the window is still on record. On
 * the serving side the handle is checked against this process's own windows, then the work is
 * handed to the window's thread or posted to its queue.
 */
#include "user/desktop/RemoteWindow.h"

#include "user/ModalLoop.h"
#include "user/Window.h"
#include "user/WindowHandles.h"
#include "user/desktop/Desktop.h"
#include "user/desktop/DesktopDirectory.h"
#include "user/desktop/ProcessPlaces.h"

namespace vl::user::desktop {

namespace {

constexpr size_t kMaxRecordsSize = 4u << 20;

// A process that is gone, an unreadable or oversized file and damaged text all give an empty list,
// so one bad place doesn't stop RemoteTopLevels from listing the others. PlaceIsLive comes first
// because it also removes the files of a dead process.
std::vector<WindowRecord> RecordsOf(const std::string& dir, uint32_t place)
{
    if (!PlaceIsLive(dir, place))
        return {};
    std::string text;
    if (!ReadSmallFile(PlaceFile(dir, place, "windows"), kMaxRecordsSize, &text))
        return {};
    return ParseWindowRecords(text).value_or(std::vector<WindowRecord>{});
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// The caller fills in the verb and its arguments; version and window are set here. A reply that
// refuses the request has its error made this thread's last error, as if the call had failed
// locally.
BOOL Ask(HWND hwnd, ControlRequest request)
{
    const std::optional<std::string> dir = CurrentDirectory();
    if (!dir || !RemoteRecord(hwnd))
        return Fail(ERROR_INVALID_WINDOW_HANDLE);
    request.version = kControlVersion;
    request.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd));
    ControlReply reply;
    if (!SendControlRequest(PlaceFile(*dir, PlaceOf(hwnd), "sock"), request, &reply))
        return FALSE;
    if (!reply.result)
        SetLastError(reply.error);
    return reply.result;
}

// Hands `task` to the thread of this process's top-level window `hwnd`.
ControlReply RunForRemote(HWND hwnd, std::function<void()> task)
{
    if (!RunOnWindowThread(hwnd, std::move(task)))
        return {FALSE, static_cast<uint32_t>(ERROR_INVALID_WINDOW_HANDLE)};
    return {TRUE, 0};
}

} // namespace

std::optional<WindowRecord> RemoteRecord(HWND hwnd)
{
    const std::optional<std::string> dir = IsRemoteHandle(hwnd) ? CurrentDirectory() : std::nullopt;
    if (dir) {
        for (WindowRecord& r : RecordsOf(*dir, PlaceOf(hwnd))) {
            if (HandleOf(r) == hwnd)
                return std::move(r);
        }
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
}

std::vector<WindowRecord> RemoteTopLevels()
{
    std::vector<WindowRecord> all;
    const std::optional<std::string> dir = CurrentDirectory();
    if (!dir)
        return all;
    for (uint32_t place = 1; place < kPlaceCount; ++place) {
        // A process that has not joined has place 0, so no place is skipped for it.
        if (place == OwnPlace())
            continue;
        for (WindowRecord& r : RecordsOf(*dir, place)) {
            // A record counts only in the file of the place its handle belongs to, since requests
            // about it would go to that place's socket.
            if (PlaceOf(HandleOf(r)) == place)
                all.push_back(std::move(r));
        }
    }
    return all;
}

bool CrossesProcesses(UINT message)
{
    switch (message) {
    case WM_NULL:
    case WM_CLOSE:
    case WM_QUIT:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
        return true;
    default:
        // Registered messages start at 0xC000 and so fall in this range; the upper bound shuts out
        // values above 16 bits.
        return message >= WM_USER && message <= 0xFFFF;
    }
}

BOOL ShowRemoteWindow(HWND hwnd, int cmdShow)
{
    // The record is read before the request because showing the window may change it. FALSE
    // therefore means either that the window was hidden before or that the request failed.
    const std::optional<WindowRecord> before = RemoteRecord(hwnd);
    if (!before)
        return FALSE;
    ControlRequest request{};
    request.verb = ControlVerb::Show;
    request.showCommand = cmdShow;
    if (!Ask(hwnd, request))
        return FALSE;
    return before->visible ? TRUE : FALSE;
}

BOOL SetRemoteForegroundWindow(HWND hwnd)
{
    ControlRequest request{};
    request.verb = ControlVerb::SetForeground;
    return Ask(hwnd, request);
}

BOOL BringRemoteWindowToTop(HWND hwnd)
{
    ControlRequest request{};
    request.verb = ControlVerb::BringToTop;
    return Ask(hwnd, request);
}

BOOL PostToRemoteWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!CrossesProcesses(message))
        return Fail(ERROR_INVALID_PARAMETER);
    ControlRequest request{};
    request.verb = ControlVerb::Post;
    request.message = message;
    request.wParam = wParam;
    request.lParam = lParam;
    return Ask(hwnd, request);
}

ControlReply ServeControlRequest(const ControlRequest& request)
{
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
    {
        // The lock covers only this check and is released before any work is handed on. A window
        // destroyed in between is caught by RunOnWindowThread or PostMessageA failing.
        Guard guard(Lock());
        const Window* w = HasHandleShape(hwnd) && PlaceOf(hwnd) == OwnPlace() ? FindWindowObject(hwnd) : nullptr;
        if (!w || !IsTopLevel(*w))
            return {FALSE, static_cast<uint32_t>(ERROR_INVALID_WINDOW_HANDLE)};
    }
    switch (request.verb) {
    case ControlVerb::Show: {
        const int cmdShow = request.showCommand;
        if (cmdShow < SW_HIDE || cmdShow > SW_FORCEMINIMIZE)
            return {FALSE, static_cast<uint32_t>(ERROR_INVALID_PARAMETER)};
        // The lambda's result is dropped: success in the reply means that the task was handed
        // over, not that ShowWindow has run.
        return RunForRemote(hwnd, [hwnd, cmdShow] { ShowWindow(hwnd, cmdShow); });
    }
    case ControlVerb::SetForeground:
        return RunForRemote(hwnd, [hwnd] { SetForegroundWindow(hwnd); });
    case ControlVerb::BringToTop:
        return RunForRemote(hwnd, [hwnd] { BringWindowToTop(hwnd); });
    case ControlVerb::Post:
        // The sender checked the message too; a request is never trusted for it.
        if (!CrossesProcesses(request.message))
            return {FALSE, static_cast<uint32_t>(ERROR_INVALID_PARAMETER)};
        // Only queued here: the window's thread takes it as any posted message.
        if (!PostMessageA(hwnd, request.message, static_cast<WPARAM>(request.wParam),
                          static_cast<LPARAM>(request.lParam)))
            return {FALSE, static_cast<uint32_t>(GetLastError())};
        return {TRUE, 0};
    }
    // The verb comes from another process and may match none of the cases.
    return {FALSE, static_cast<uint32_t>(ERROR_INVALID_PARAMETER)};
}

} // namespace vl::user::desktop
