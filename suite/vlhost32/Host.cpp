// The host program's stand-in. Started by the service control manager it runs as the host
// service (the manager names the service in VL_SERVICE_NAME); started otherwise it is a
// plain program. Either way it logs what it was started with and stays up until it is
// asked to end (SIGTERM, which a service stop sends, or SIGINT).
#include "HostLog.h"

#include "kernel/CommandLine.h"
#include "kernel/ProgramEntry.h"
#include "kernel/kernel.h"
#include "vloptions.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The longest option (10, 0) logged whole: the launcher stores one formatted command line.
constexpr int kOptionCapacity = 4096;

// Written once by the stop signal's handler, read by WinMain. Set before the handler is.
int g_stopPipe[2] = {-1, -1};

void OnStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &byte, 1);
}

bool CatchStop()
{
    if (::pipe2(g_stopPipe, O_CLOEXEC) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

void WaitForStop()
{
    char byte;
    while (::read(g_stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
}

std::string StartedAs()
{
    const char* service = std::getenv("VL_SERVICE_NAME");
    return service ? "service:" + vlhost::Printable(service) : std::string("program");
}

} // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (!CatchStop())
        return 1;
    const std::string pid = std::to_string(::getpid());
    vlhost::HostLog log(vlhost::HostLogPath());
    log.Line("start pid=" + pid + " as=" + StartedAs());

    const std::vector<std::string> arguments = vl::kernel::SplitCommandLine(GetCommandLineA());
    for (size_t i = 1; i < arguments.size(); ++i)
        log.Line("argument=" + vlhost::Printable(arguments[i]));

    std::string option(kOptionCapacity, '\0');
    if (VLRegGetOptionString(OPT_HOST_SERVICE_ARGUMENTS.group, OPT_HOST_SERVICE_ARGUMENTS.id, option.data(),
                             kOptionCapacity) > 0)
        log.Line("option(10,0)=" + vlhost::Printable(option.c_str()));
    else
        log.Line("option(10,0) absent");

    log.Line("running pid=" + pid);
    WaitForStop();
    log.Line("stopped pid=" + pid);
    return 0;
}
