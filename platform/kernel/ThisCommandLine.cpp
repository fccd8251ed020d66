// GetCommandLineA: the command line this process was started with.
#include "CommandLine.h"
#include "Environment.h"
#include "process.h"

#include <fstream>
#include <iterator>

namespace {

std::vector<std::string> ArgumentsOfThisProcess()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> args;
    for (size_t start = 0; start < raw.size();) {
        const size_t end = raw.find('\0', start);
        args.push_back(raw.substr(start, end - start));
        start = end == std::string::npos ? raw.size() : end + 1;
    }
    return args;
}

std::string CommandLineOfThisProcess()
{
    const std::vector<std::string> args = ArgumentsOfThisProcess();
    // The variable may have been inherited from an ancestor through a start that did not
    // set it; it is ours only when it splits into our very arguments.
    if (auto passed = vl::kernel::ReadEnvironmentVariable(vl::kernel::kCommandLineVariable)) {
        if (vl::kernel::SplitCommandLine(*passed) == args)
            return *passed;
    }
    return vl::kernel::JoinCommandLine(args);
}

} // namespace

LPSTR GetCommandLineA()
{
    // Built once and kept: callers hold on to the pointer.
    static std::string* line = new std::string(CommandLineOfThisProcess());
    return line->data();
}
