// The C entry point of a program of the suite: attach the modules linked into it, then
// run its WinMain with the command line after the program name.
#include "kernel/CommandLine.h"
#include "kernel/ModuleDefinition.h"
#include "kernel/ProgramEntry.h"
#include "kernel/modules.h"
#include "kernel/process.h"

#include <string>

namespace {

constexpr int kShowNormal = 1;

// Runs before the program's own statics exist, so detaching comes after their destructors.
__attribute__((constructor(101))) void ArrangeDetach()
{
    vl::kernel::DetachModulesAtExit();
}

} // namespace

int main()
{
    vl::kernel::AttachLinkedModules();
    std::string arguments(vl::kernel::ArgumentsOfCommandLine(GetCommandLineA()));
    return WinMain(GetModuleHandleA(nullptr), nullptr, arguments.data(), kShowNormal);
}
