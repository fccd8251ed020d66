// Each process on the desktop answers requests about its windows on a socket of its own
// (proc-<place>.sock, AF_UNIX, SOCK_SEQPACKET: one request and one reply a connection).
// Both ends check that the other runs as the same user.
#pragma once

#include "kernel/types.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vl::user::desktop {

enum class ControlVerb : uint32_t { Show = 1, SetForeground, BringToTop, Post };

struct ControlRequest {
    uint32_t version;
    ControlVerb verb;
    uint32_t window;
    uint32_t message;     // Post
    uint64_t wParam;      // Post
    int64_t lParam;       // Post
    int32_t showCommand;  // Show
    uint32_t reserved;
};

struct ControlReply {
    int32_t result;
    uint32_t error;  // the receiver's error when result is FALSE
};

inline constexpr uint32_t kControlVersion = 1;

using ControlHandler = std::function<ControlReply(const ControlRequest&)>;

// Binds the socket at `path` and serves it on a thread of its own for the rest of the
// process; the handler runs on that thread. False when the socket cannot be made.
bool ServeControlSocket(const std::string& path, ControlHandler handler);

// Sends one request and waits (bounded) for its reply. False with the last error set when
// no process of this user answers there.
bool SendControlRequest(const std::string& path, const ControlRequest& request, ControlReply* reply);

} // namespace vl::user::desktop
