// A program that links modules at build time; it records when its own statics live and
// when its WinMain runs, so the parent can see where the modules' attach and detach fall.
#include "kernel/ProgramEntry.h"
#include "kernel/modules.h"
#include "kernel/modules/EventRecorder.h"

#include <string>

namespace {

struct StaticWitness {
    StaticWitness() { vl::test::RecordEvent("construct static"); }
    ~StaticWitness() { vl::test::RecordEvent("destroy static"); }
};

StaticWitness g_witness;

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int)
{
    const bool program = instance && instance == GetModuleHandleA(nullptr) && !previous;
    vl::test::RecordEvent(std::string(program ? "run WinMain: " : "wrong instance: ") + commandLine);
    return 7;
}
