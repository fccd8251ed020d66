// Two processes writing the file store at once lose no update.
#include "vlcfgmgr.h"
#include "support/Argv.h"

#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

// Starts two child writers on neighbouring id ranges of one group, writes a third range itself
// meanwhile, then waits for both and reads every id back. An update overwritten by another writer
// would show up as an absent id.
extern char** environ;

namespace {

pid_t SpawnWriter(int group, int first, int count)
{
    std::vector<std::string> args = {OPTION_WRITER_PATH, std::to_string(group), std::to_string(first),
                                     std::to_string(count)};
    std::vector<char*> argv = vl::test::ArgvOf(args);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

int WaitFor(pid_t pid)
{
    int status = -1;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(ConcurrentWriters, TwoProcessesLoseNoUpdate)
{
    constexpr int kCount = 60;
    const pid_t a = SpawnWriter(7, 0, kCount);
    const pid_t b = SpawnWriter(7, kCount, kCount);
    // With kCount at 60 the children cover 0..59 and 60..119 and this loop covers 120..139. No id
    // has two writers, so id * 10 is expected whatever the interleaving.
    for (int id = 2 * kCount; id < 2 * kCount + 20; ++id) // and this process as a third
        VLSetOptionValue(7, id, id * 10);
    EXPECT_EQ(WaitFor(a), 0);
    EXPECT_EQ(WaitFor(b), 0);
    for (int id = 0; id < 2 * kCount + 20; ++id) {
        int value = -1;
        EXPECT_GT(VLGetOptionValue(7, id, &value, 0), 0) << id;
        EXPECT_EQ(value, id * 10);
    }
}

} // namespace
