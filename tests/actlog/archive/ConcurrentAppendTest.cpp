// Several processes append to one log while archive runs move its sessions: every line
// ends up whole, once, in the log or in the archive.
#include "actlog/support/LogFixture.h"

#include "support/Argv.h"

#include <map>
#include <regex>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; it hands the children this process's environment.
extern char** environ;

namespace actlog::test {
namespace {

class ConcurrentAppendTest : public LogTest {};

TEST_F(ConcurrentAppendTest, AppendsFromSeveralProcessesDuringArchiveRunsKeepEveryLine)
{
    constexpr int kWriters = 4, kRecords = 150;
    const std::string log = PersonalLog(IDS_LOG_EXT_REMOTE);
    // Starts the log empty, with no prefix, so that every byte found at the end must belong to a
    // record.
    WriteFile(log, "");
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");

    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        std::vector<std::string> args = {ACTLOG_LOG_WRITER, PersonalLogWindows(IDS_LOG_EXT_REMOTE),
                                         std::to_string(w), std::to_string(kRecords)};
        std::vector<char*> argv = vl::test::ArgvOf(args);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        children.push_back(pid);
    }
    int runs = 0;
    // Collects finished children without blocking and reports whether any still runs. A collected
    // pid is set to 0 so that it is not waited for again.
    auto running = [&] {
        for (pid_t& pid : children) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                pid = 0;
            }
        }
        return std::any_of(children.begin(), children.end(), [](pid_t pid) { return pid > 0; });
    };
    while (running()) {
        ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
        ++runs;
    }
    // Covers what was written after the last run in the loop.
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);

    // Each record is two lines; all must be there once, in one piece.
    const std::string text = ReadFile(log) + ReadFile(PersonalLog(IDS_LOG_EXT_REMOTE_ARCHIVE));
    // Matches both lines as one unit, so a line from another writer between them breaks the match.
    // One digit is enough for writers 0 to 3.
    const std::regex record("REMOTE     START      19970105 1015\r\nREMOTE     HOSTNAME   writer (\\d) line (\\d+)\r\n");
    std::map<std::pair<int, int>, int> seen;
    size_t covered = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), record); it != std::sregex_iterator(); ++it) {
        ++seen[{std::stoi((*it)[1]), std::stoi((*it)[2])}];
        covered += static_cast<size_t>(it->length());
    }
    // The iterator skips text that does not match, so torn or stray bytes show up only as a
    // shortfall in this sum.
    EXPECT_EQ(covered, text.size()) << "bytes outside whole records";
    // 4 writers times 150 records makes 600 different keys; fewer means a record was lost, and a
    // count above 1 below means one was doubled.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kWriters * kRecords)) << text.substr(0, 400);
    for (const auto& [key, count] : seen)
        EXPECT_EQ(count, 1) << "writer " << key.first << " line " << key.second;
    // Makes sure at least one archive run started before all the writers were collected.
    EXPECT_GT(runs, 0);
}

} // namespace
} // namespace actlog::test
