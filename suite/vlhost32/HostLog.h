// The log of what the host was started with, for whoever checks on it: one line per fact,
// appended with a single write each, so runs after one another stay in order.
//
//   start pid=<pid> as=service:<name> | as=program
//   argument=<text>                       (each argument after the program name)
//   option(10,0)=<text> | option(10,0) absent
//   running pid=<pid>
//   stopped pid=<pid>
//
// Control characters in a text are written as \xHH and a backslash as it is.
#pragma once

#include <string>
#include <string_view>

namespace vlhost {

// $XDG_RUNTIME_DIR/vlhost32.log, or vlhost32-<uid>.log in /tmp without one.
std::string HostLogPath();

class HostLog {
public:
    explicit HostLog(const std::string& path);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    void Line(std::string_view text);

private:
    int m_fd;
};

// `text` with its control characters escaped.
std::string Printable(std::string_view text);

} // namespace vlhost
