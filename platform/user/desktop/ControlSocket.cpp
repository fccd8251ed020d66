/*
 * Carries fixed-size requests and replies between processes over Unix sockets. ServeControlSocket
 * binds and listens, then leaves a detached thread to accept connections and answer them one at a
 * time through the handler. SendControlRequest makes one connection for one exchange and turns
 * each kind of failure into a last error. Both ends limit their waits and check the peer's user
 * before any request is read or sent.
 */
#include "user/desktop/ControlSocket.h"

#include "kernel/errors.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vl::user::desktop {

namespace {

// How long either end waits for the other before giving up on a request.
constexpr timeval kPatience{2, 0};

// The path must leave room for its terminating zero; a longer one is refused, not cut short.
bool AddressFor(const std::string& path, sockaddr_un* address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Asks the kernel for the peer's credentials, so nothing the peer sends is relied on; a failed
// query counts as another user.
bool PeerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

void LimitWaits(int fd)
{
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
}

// A foreign user or a short request gets no reply, only a closed connection. A wrong version does
// get a reply, with ERROR_INVALID_PARAMETER.
void Answer(int connection, const ControlHandler& handler)
{
    // Set before reading, because a silent client would otherwise block the serving thread for all
    // others.
    LimitWaits(connection);
    if (!PeerIsThisUser(connection))
        return;
    ControlRequest request;
    if (::recv(connection, &request, sizeof request, 0) != static_cast<ssize_t>(sizeof request))
        return;
    const ControlReply reply = request.version == kControlVersion
                                   ? handler(request)
                                   : ControlReply{FALSE, static_cast<uint32_t>(ERROR_INVALID_PARAMETER)};
    ::send(connection, &reply, sizeof reply, MSG_NOSIGNAL);
}

void Serve(int listener, ControlHandler handler)
{
    for (;;) {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            // The connection is still pending when resources run out, so without the pause this
            // loop would spin.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));  // out of resources: try again
            else if (errno != EINTR && errno != ECONNABORTED)
                break;
            continue;
        }
        Answer(connection, handler);
        ::close(connection);
    }
    ::close(listener);
}

} // namespace

bool ServeControlSocket(const std::string& path, ControlHandler handler)
{
    sockaddr_un address;
    if (!AddressFor(path, &address))
        return false;
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    ::unlink(path.c_str());
    // Binding fails if the name already exists, which is why the path is unlinked first. Clients
    // can connect once listen succeeds, even before the thread runs.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
        ::close(listener);
        return false;
    }
    // Serves until the process ends; it holds no lock and runs no window code. The handler
    // lives with the thread.
    std::thread(Serve, listener, std::move(handler)).detach();
    return true;
}

bool SendControlRequest(const std::string& path, const ControlRequest& request, ControlReply* reply)
{
    sockaddr_un address;
    if (!AddressFor(path, &address)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    // Done before connecting, as on Linux the send timeout also limits connect.
    LimitWaits(fd);
    bool done = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    } else if (!PeerIsThisUser(fd)) {
        SetLastError(ERROR_ACCESS_DENIED);
    } else if (::send(fd, &request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request) ||
               ::recv(fd, reply, sizeof *reply, 0) != static_cast<ssize_t>(sizeof *reply)) {
        // Also covers a peer that closed without replying. The handler may have run all the same,
        // so this error does not prove that the request had no effect.
        SetLastError(ERROR_TIMEOUT);
    } else {
        done = true;
    }
    ::close(fd);
    return done;
}

} // namespace vl::user::desktop
