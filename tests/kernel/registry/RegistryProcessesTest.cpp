// Other processes writing the registry: one killed in the middle, two racing each other.
#include "RegistryTestSupport.h"
#include "support/Argv.h"

#include "kernel/RegistryStore.h"

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Passing it on gives the writer this process's
// environment.
extern char** environ;

using vl::test::OpenKey;
using vl::test::QueryBytes;

namespace {

// A registry_writer child; its output comes through a pipe when asked for.
class Writer {
public:
    explicit Writer(std::vector<std::string> args, bool pipeOutput = false)
    {
        args.insert(args.begin(), REGISTRY_WRITER_PATH);
        std::vector<char*> argv = vl::test::ArgvOf(args);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int fds[2] = {-1, -1};
        if (pipeOutput) {
            // With O_CLOEXEC the child loses both pipe ends when its program starts; the copy made
            // on its standard output does not carry the flag and stays open.
            EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
            posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        }
        EXPECT_EQ(posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        if (pipeOutput) {
            ::close(fds[1]);
            // This side keeps only the reading end. With its own writing end closed, ReadLine
            // meets the end of the output when the writer dies instead of blocking for good.
            m_output = fds[0];
        }
    }
    // Ends and collects a writer that is still there, so a failed assertion leaves neither a
    // running process nor a zombie.
    ~Writer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_output >= 0)
            ::close(m_output);
    }

    // Blocks until the writer prints a line.
    std::string ReadLine()
    {
        std::string line;
        char c;
        // Reads single bytes so that nothing behind the newline is taken. The end of the output
        // stops it as well, and then the line is what came so far.
        while (::read(m_output, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // Polls without blocking. When the process has ended, its status is kept and the id dropped,
    // because it can be collected only once; a later Wait returns the kept status.
    bool Running()
    {
        int status = 0;
        if (m_pid <= 0 || ::waitpid(m_pid, &status, WNOHANG) == 0)
            return m_pid > 0;
        m_status = status;
        m_pid = -1;
        return false;
    }
    // The wait status of the ended process.
    int Wait()
    {
        if (m_pid > 0) {
            ::waitpid(m_pid, &m_status, 0);
            m_pid = -1;
        }
        return m_status;
    }
    // Only sends the signal; Wait has to collect the process afterwards. To be called before the
    // end was collected, since the id is -1 from then on and kill takes that as every process it
    // may signal.
    void Kill() { ::kill(m_pid, SIGKILL); }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    int m_status = -1;
};

constexpr int kKeys = 8;
constexpr size_t kBlockDwords = 4096;  // as the writer writes them

// The generation a whole block holds, or -1 when the value is not one whole block.
long GenerationOf(const std::string& data)
{
    // A whole block is 4096 times 4, or 16384 bytes. The short error text QueryBytes gives on
    // failure is ruled out here too.
    if (data.size() != kBlockDwords * sizeof(DWORD))
        return -1;
    const DWORD* words = reinterpret_cast<const DWORD*>(data.data());
    // A whole block repeats one number throughout, so two different words would mean a mix of two
    // writes.
    for (size_t i = 1; i < kBlockDwords; ++i) {
        if (words[i] != words[0])
            return -1;
    }
    return words[0];
}

} // namespace

TEST(RegistryProcesses, WriterKilledMidLoopLeavesEveryKeyWithAWholeOldOrNewValue)
{
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 4; ++round) {
        // Each round has a key of its own, so that no round reads what an earlier one left.
        const std::string path = "Software\\Crash" + std::to_string(round);
        Writer writer({"generations", path, std::to_string(kKeys)}, true);
        // A kill before this line could come before all the keys hold a block, and the checks
        // below need one in each.
        ASSERT_EQ(writer.ReadLine(), "ready");
        // Waits between 0 and 19999 microseconds, so that the kill lands at a different point of
        // the loop each time.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        writer.Kill();
        const int status = writer.Wait();
        // Makes sure the writer was stopped by the signal and had not ended by itself.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // Keys are written in order, so the first holds the newest generation and each later
        // key that one or the one before it.
        HKEY parent = OpenKey(HKEY_CURRENT_USER, path, KEY_READ);
        long newest = -1;
        for (int i = 0; i < kKeys; ++i) {
            HKEY key = OpenKey(parent, "K" + std::to_string(i), KEY_READ);
            DWORD type = 0;
            const long generation = GenerationOf(QueryBytes(key, "data", &type));
            EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
            if (i == 0)
                newest = generation;
            EXPECT_GE(generation, 1) << "round " << round << " key " << i;
            // With 7 in K0, for example, K1 to K3 may hold 7 and the rest still 6; a 5 would be a
            // lost write.
            EXPECT_TRUE(generation == newest || generation == newest - 1)
                << "round " << round << " key " << i << ": " << generation << " after " << newest;
            char name[16];
            DWORD length = sizeof name;
            // The data is value 0, so nothing may be found at index 1.
            EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
            RegCloseKey(key);
        }
        RegCloseKey(parent);

        // The next write clears whatever the killed one left half made.
        for (int i = 0; i < kKeys; ++i) {
            const std::string name = "K" + std::to_string(i);
            HKEY key = OpenKey(HKEY_CURRENT_USER, path + "\\" + name, KEY_SET_VALUE);
            EXPECT_EQ(vl::test::SetString(key, "after", "x"), ERROR_SUCCESS);
            RegCloseKey(key);
            const std::string dir = vl::kernel::RegistryRootDirectory(vl::kernel::RegistryRoot::CurrentUser) +
                                    "/software/crash" + std::to_string(round) + "/k" + std::to_string(i);
            std::vector<std::string> entries;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                entries.push_back(entry.path().filename().string());
            // A directory is listed in no fixed order, so the names are sorted before they are
            // compared.
            std::sort(entries.begin(), entries.end());
            EXPECT_EQ(entries, (std::vector<std::string>{".lock", ".name", ".values"})) << dir;
        }
    }
}

TEST(RegistryProcesses, TwoWritersOfOneKeyLoseNoWriteAndItStaysReadable)
{
    constexpr int kWrites = 1000;
    const std::string path = "Software\\Shared";
    HKEY key = vl::test::CreateKey(HKEY_CURRENT_USER, path);
    // Written before the writers start, so that the first read already finds a value.
    ASSERT_EQ(vl::test::SetString(key, "last", "none:0"), ERROR_SUCCESS);

    Writer first({"writes", path, "A", std::to_string(kWrites)});
    Writer second({"writes", path, "B", std::to_string(kWrites)});
    // Each read sees one whole state of the key: "last" always there and well formed, and
    // no writer's count going back.
    DWORD seen[2] = {0, 0};
    int reads = 0;
    while (first.Running() || second.Running()) {
        const std::string last = QueryBytes(key, "last");
        // The explicit length of 7 takes in the NUL that is stored behind the six characters of
        // none:0.
        ASSERT_TRUE(last == std::string("none:0\0", 7) || last.rfind("A:", 0) == 0 || last.rfind("B:", 0) == 0)
            << last;
        for (int w = 0; w < 2; ++w) {
            const char tag[2] = {static_cast<char>('A' + w), '\0'};
            const std::string count = QueryBytes(key, tag);
            // A count has 4 bytes and the error text 9, so the size tells them apart. Error 2
            // means that the value does not exist.
            if (count.size() == sizeof(DWORD)) {
                const DWORD n = *reinterpret_cast<const DWORD*>(count.data());
                // The highest count seen from each writer may only grow; a smaller one would mean
                // that the other writer had put back an old state.
                ASSERT_GE(n, seen[w]) << tag;
                seen[w] = n;
            } else {
                ASSERT_EQ(count, "<error 2>") << tag;  // not written yet
            }
        }
        ++reads;
    }
    // The loop has already collected both writers, so this is the kept status; 0 means a normal
    // exit with code 0.
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    // Guards against a pass in which the writers ended before a single read.
    EXPECT_GT(reads, 0);

    // The bytes of the number as they lie in memory, to match a stored DWORD. Each writer's own
    // count must have reached 1000 despite the other's writes.
    const std::string thousand(reinterpret_cast<const char*>(&kWrites), sizeof(DWORD));
    EXPECT_EQ(QueryBytes(key, "A"), thousand);
    EXPECT_EQ(QueryBytes(key, "B"), thousand);
    const std::string last = QueryBytes(key, "last");
    // Which writer came last is left open, but it must have been with its final write.
    EXPECT_TRUE(last == std::string("A:1000\0", 7) || last == std::string("B:1000\0", 7)) << last;
    RegCloseKey(key);
}
