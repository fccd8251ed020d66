// Top-level windows of other processes on the desktop, as the window manager's calls see
// them. What a window's record says is read from it; what changes a window is asked of
// its process, whose socket thread hands it to the window's own thread and answers at
// once, as a call across threads of one process does. Calls not served here fail for a
// remote window with ERROR_ACCESS_DENIED.
#pragma once

#include "user/desktop/ControlSocket.h"
#include "user/desktop/Desktop.h"
#include "user/desktop/WindowRecords.h"

#include "user/types.h"

#include <optional>
#include <vector>

namespace vl::user::desktop {

// The record of a live remote window; nullopt with ERROR_INVALID_WINDOW_HANDLE set when
// the window or its process is gone.
std::optional<WindowRecord> RemoteRecord(HWND hwnd);

// Every top-level window of the other processes, by place, each process's top of the
// z-order first.
std::vector<WindowRecord> RemoteTopLevels();

inline HWND HandleOf(const WindowRecord& record)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(record.handle));
}

// Whether a message may be posted to another process: one whose parameters are plain
// numbers (WM_NULL, WM_CLOSE, WM_QUIT, WM_COMMAND, WM_SYSCOMMAND, WM_USER and WM_APP
// messages, registered messages). Any other may carry a pointer, which means nothing in
// the other process: posting it fails with ERROR_INVALID_PARAMETER, and the message never
// leaves this process.
bool CrossesProcesses(UINT message);

// Nonzero when the window was visible before, as ShowWindow answers.
BOOL ShowRemoteWindow(HWND hwnd, int cmdShow);
BOOL SetRemoteForegroundWindow(HWND hwnd);
BOOL BringRemoteWindowToTop(HWND hwnd);
BOOL PostToRemoteWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What this process does with a request from another, on its socket thread.
ControlReply ServeControlRequest(const ControlRequest& request);

} // namespace vl::user::desktop
