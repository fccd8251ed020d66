#include "ProcessIdentity.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace vl::kernel {

namespace {

// /proc/<pid>/stat: "pid (name) state ppid ..."; the name may hold blanks and parentheses,
// so fields are counted from the last ')'. The state is field 3, the start time field 22.
constexpr int kFieldsFromStateToStart = 19;

} // namespace

std::optional<ProcessIdentity> LiveProcessIdentity(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size())
        return std::nullopt;
    const char state = stat[nameEnd + 2];
    if (state == 'Z' || state == 'X' || state == 'x')
        return std::nullopt;
    size_t field = nameEnd + 2;
    for (int skip = 0; skip < kFieldsFromStateToStart && field != std::string::npos; ++skip)
        field = stat.find(' ', field + 1);
    if (field == std::string::npos)
        return std::nullopt;
    ProcessIdentity identity{pid, 0};
    const char* first = stat.data() + field + 1;
    const char* last = stat.data() + stat.size();
    if (std::from_chars(first, last, identity.startTime).ec != std::errc())
        return std::nullopt;
    return identity;
}

bool IsRunning(const ProcessIdentity& identity)
{
    const std::optional<ProcessIdentity> now = LiveProcessIdentity(identity.pid);
    return now && now->startTime == identity.startTime;
}

} // namespace vl::kernel
