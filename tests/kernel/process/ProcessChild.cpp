// A program for the process tests to start. Its first argument that is a verb says what
// it does (an unquoted program path with blanks puts pieces of it before the verb):
//   report   writes its arguments, command line, directory, VL_CHILD_VALUE and open
//            descriptors, one per line, to the file VL_CHILD_REPORT names
//   exit N   ends through ExitProcess(N)
//   hang     waits to be killed
#include "kernel/process.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <dirent.h>
#include <unistd.h>

namespace {

std::string OpenDescriptors()
{
    std::string fds;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d)
        return "?";
    while (const dirent* entry = ::readdir(d)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == ::dirfd(d))
            continue;
        fds += (fds.empty() ? "" : " ") + std::string(entry->d_name);
    }
    ::closedir(d);
    return fds;
}

int Report(int argc, char** argv)
{
    const std::string fds = OpenDescriptors();
    const char* path = std::getenv("VL_CHILD_REPORT");
    if (!path)
        return 90;
    std::ofstream out(path);
    for (int i = 0; i < argc; ++i)
        out << "arg:" << argv[i] << '\n';
    const char* value = std::getenv("VL_CHILD_VALUE");
    out << "cmdline:" << GetCommandLineA() << '\n'
        << "cwd:" << std::filesystem::current_path().string() << '\n'
        << "value:" << (value ? value : "(none)") << '\n'
        << "fds:" << fds << '\n';
    return out.good() ? 0 : 91;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string verb = argv[i];
        if (verb == "report")
            return Report(argc, argv);
        if (verb == "exit" && i + 1 < argc)
            ExitProcess(static_cast<UINT>(std::atoi(argv[i + 1])));
        if (verb == "hang") {
            for (;;)
                ::pause();
        }
    }
    return 92;
}
