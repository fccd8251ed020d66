// A program that links modules at build time; it records when its own statics live and
// when its tests run, so the parent can see where the modules' attach and detach fall.
#include "kernel/modules/EventRecorder.h"

#include <gtest/gtest.h>

namespace {

struct StaticWitness {
    StaticWitness() { vl::test::RecordEvent("construct static"); }
    ~StaticWitness() { vl::test::RecordEvent("destroy static"); }
};

StaticWitness g_witness;

TEST(StartupChild, Runs)
{
    vl::test::RecordEvent("run test");
}

} // namespace
