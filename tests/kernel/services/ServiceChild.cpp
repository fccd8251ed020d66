// What the tests run: "wait" stays up until a signal ends it, "deaf" ignores the stop
// signal, "start <name>" starts that service and ends with the error code (0 when started).
#include "kernel/kernel.h"

#include <csignal>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "start") == 0) {
        SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
        SC_HANDLE service = manager ? OpenServiceA(manager, argv[2], SERVICE_START) : nullptr;
        const DWORD error = service && StartServiceA(service, 0, nullptr) ? 0 : GetLastError();
        return static_cast<int>(error);
    }
    // However a test ends, its service does not outlive it by much.
    ::alarm(120);
    if (argc >= 2 && std::strcmp(argv[1], "deaf") == 0)
        std::signal(SIGTERM, SIG_IGN);
    for (;;)
        ::pause();
}
