/*
 * Keeps recorded events in one list, which TakeEvents hands over and leaves empty. A single mutex
 * guards it, and RecordEvent holds that mutex through the file append too, so the file gets a
 * process's events in the order of the list.
 */
#include "EventRecorder.h"

#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace vl::test {

namespace {

// Never destroyed: events come in until the last module detaches at exit.
struct Log {
    std::mutex lock;
    std::vector<std::string> events;  // guarded by lock
};

Log& TheLog()
{
    static Log* const log = new Log;
    return *log;
}

} // namespace

void RecordEvent(const std::string& event)
{
    Log& log = TheLog();
    std::lock_guard guard(log.lock);
    log.events.push_back(event);
    if (const char* file = std::getenv("VL_TEST_EVENTS")) {
        // O_APPEND puts the line after whatever the file already holds; if the open fails, the
        // event is still in the list.
        const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const std::string line = event + "\n";
            (void)!::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
}

std::vector<std::string> TakeEvents()
{
    Log& log = TheLog();
    std::lock_guard guard(log.lock);
    return std::exchange(log.events, {});
}

} // namespace vl::test
