/*
 * Starts real child processes and checks how the program is found, which errors come back, what
 * the child is given and how its end is seen. The fixture stages a copy of the child program in a
 * directory with a blank in its name and puts the report's path into the environment. RunToEnd
 * starts the child and waits for it, and ReadReport then parses the file the child wrote. That
 * order matters, as the report is complete only once the child has ended. The last tests turn to
 * the current process and its pseudo handle.
 */
#include "kernel/Spawn.h"
#include "kernel/errors.h"
#include "kernel/handles.h"
#include "kernel/process.h"
#include "kernel/sync.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

namespace {

constexpr DWORD kPatience = 10000;  // ms; a child that takes longer has hung

// One parsed report. The arguments keep the child's argv order, program name first; a field whose
// line is absent stays empty.
struct Report {
    Args args;
    std::string cmdline, cwd, value, fds;
};

// The Windows view of a host path on drive C:, the host's root.
std::string Windows(const fs::path& host)
{
    // For example, /tmp/x becomes C:\tmp\x. The host path must be absolute, or no backslash would
    // follow the drive.
    std::string path = "C:" + host.string();
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again. `from` must not be empty, because an empty string is found at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// GoogleTest builds a new fixture for each test, so every test stages its own child.
class ProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_programs);
        // The blank makes an unquoted command line ambiguous, and the capital extension lets the
        // tests ask for the file in another case.
        Stage("Child Tool.EXE");
        // Both variables are set in this process and reach the child by inheritance, unless a test
        // passes an environment block.
        ASSERT_TRUE(SetEnvironmentVariableA("VL_CHILD_REPORT", m_report.c_str()));
        ASSERT_TRUE(SetEnvironmentVariableA("VL_CHILD_VALUE", "inherited"));
    }

    fs::path Stage(const std::string& name)
    {
        const fs::path target = m_programs / name;
        fs::copy_file(VL_PROCESS_CHILD, target, fs::copy_options::overwrite_existing);
        // Sets the mode to read, write and execute for the owner; without the execute bit the copy
        // could not be started.
        fs::permissions(target, fs::perms::owner_all);
        return target;
    }

    // `text` with {dir} standing for the Windows path of the programs' directory.
    std::string Expand(const std::string& text) const { return Replace(text, "{dir}", Windows(m_programs)); }

    // Starts the child, waits for its end and gives its exit code.
    DWORD RunToEnd(const char* app, std::string line, const char* environment = nullptr,
                   const char* directory = nullptr)
    {
        // The command line parameter of CreateProcessA is a writable buffer, which is why `line`
        // comes in by value and its own storage is passed on.
        STARTUPINFOA startup{};
        PROCESS_INFORMATION info{};
        if (!CreateProcessA(app, line.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                            const_cast<char*>(environment), directory, &startup, &info)) {
            ADD_FAILURE() << line << " did not start: " << GetLastError();
            // The callers expect 0, so this value makes their comparison fail too when nothing was
            // started.
            return 0xFFFFFFFF;
        }
        EXPECT_EQ(WaitForSingleObject(info.hProcess, kPatience), WAIT_OBJECT_0) << line;
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return code;
    }

    Report ReadReport() const
    {
        Report report;
        std::ifstream in(m_report);
        for (std::string line; std::getline(in, line);) {
            // Only the first colon separates, so "arg:C:\x" gives the key "arg" and the value
            // "C:\x" with its drive colon kept. A missing file gives an empty report.
            const size_t colon = line.find(':');
            const std::string key = line.substr(0, colon), value = line.substr(colon + 1);
            if (key == "arg")
                report.args.push_back(value);
            else if (key == "cmdline")
                report.cmdline = value;
            else if (key == "cwd")
                report.cwd = value;
            else if (key == "value")
                report.value = value;
            else if (key == "fds")
                report.fds = value;
        }
        return report;
    }

    // Must stay the first member: the two paths below are initialized from it, and members are
    // initialized in order of declaration.
    vl::test::TempDir m_temp;
    const fs::path m_programs = m_temp.Path() / "Program Files";
    const std::string m_report = m_temp / "report.txt";
};

// Restores the current directory a test changes.
class InDirectory {
public:
    // The current directory belongs to the whole process, so it is saved before the change and put
    // back even when an assertion leaves the test early.
    explicit InDirectory(const fs::path& dir) : m_saved(fs::current_path()) { fs::current_path(dir); }
    ~InDirectory() { fs::current_path(m_saved); }

private:
    fs::path m_saved;
};

} // namespace

TEST_F(ProcessTest, QuotedProgramPathWithBlankRunsWithArgumentsHoldingBlanks)
{
    const std::string line = Expand(R"("{dir}\Child Tool.EXE" report "first arg" plain "say \"hi\"" "C:\Trailing Slash\\")");
    ASSERT_EQ(RunToEnd(nullptr, line), 0u);
    const Report report = ReadReport();
    EXPECT_EQ(report.args, (Args{Expand(R"({dir}\Child Tool.EXE)"), "report", "first arg", "plain",
                                 R"(say "hi")", R"(C:\Trailing Slash\)"}));
    // The child sees the line exactly as it was passed, quotes and escapes included.
    EXPECT_EQ(report.cmdline, line);
    EXPECT_EQ(report.value, "inherited");
}

TEST_F(ProcessTest, ProgramIsFoundTheWayThePlatformLooksForIt)
{
    Stage("Helper.exe");
    const InDirectory here(m_programs);
    struct Case { const char* app; const char* line; Args afterVerb; };
    const Case kCases[] = {
        // Unquoted path with blanks: longer prefixes are tried, any case, ".EXE" left off.
        {nullptr, R"({dir}\child tool report x)", {"x"}},
        // A bare name is searched for, here in the current directory.
        {nullptr, R"(helper report "y y")", {"y y"}},
        // An application name is the program, whatever the command line starts with.
        {R"({dir}\Child Tool.EXE)", R"(anything report z)", {"z"}},
    };
    for (const Case& c : kCases) {
        // The text only keeps the expanded name alive for the call; a null application name is
        // still passed as null below.
        const std::string app = c.app ? Expand(c.app) : "";
        const std::string line = Expand(c.line);
        // Otherwise a child that wrote nothing could pass with the report of the previous case.
        fs::remove(m_report);
        ASSERT_EQ(RunToEnd(c.app ? app.c_str() : nullptr, line), 0u) << line;
        const Report report = ReadReport();
        EXPECT_EQ(report.cmdline, line);
        ASSERT_GE(report.args.size(), c.afterVerb.size());
        // Compared from the end, because the number of arguments before the verb depends on how
        // the program was named: an unquoted path with blanks falls into several.
        EXPECT_EQ(Args(report.args.end() - static_cast<long>(c.afterVerb.size()), report.args.end()), c.afterVerb)
            << line;
    }
}

TEST_F(ProcessTest, MissingOrUnrunnableImageFailsWithThePlatformsError)
{
    std::ofstream(m_programs / "notes.txt") << "not a program\n";
    // With the execute bit set, the refusal has to come from the file's content and not from its
    // mode.
    fs::permissions(m_programs / "notes.txt", fs::perms::owner_all);
    struct Case { const char* line; DWORD error; UINT winExec; };
    // A missing file and a missing directory give different errors. WinExec puts its failure into
    // the return value: 2 and 3 equal the last error of CreateProcessA, but for an unrunnable
    // image it gives 11 where the last error is ERROR_BAD_EXE_FORMAT.
    const Case kCases[] = {
        {R"("{dir}\Missing Tool.exe" a)", ERROR_FILE_NOT_FOUND, 2},
        {"vl-no-such-program arg", ERROR_FILE_NOT_FOUND, 2},
        {R"(C:\no such dir\x.exe a)", ERROR_PATH_NOT_FOUND, 3},
        {R"("{dir}\notes.txt")", ERROR_BAD_EXE_FORMAT, 11},
    };
    for (const Case& c : kCases) {
        std::string line = Expand(c.line);
        STARTUPINFOA startup{};
        PROCESS_INFORMATION info{};
        SetLastError(0);
        EXPECT_FALSE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &info)) << line;
        EXPECT_EQ(GetLastError(), c.error) << line;
        EXPECT_EQ(WinExec(line.c_str(), 1), c.winExec) << line;
    }
}

TEST_F(ProcessTest, BadArgumentsAreRefused)
{
    // The line itself names a program that could run, so each refusal in the table comes from the
    // one argument that is off.
    std::string line = Expand(R"("{dir}\Child Tool.EXE" exit 0)");
    STARTUPINFOA startup{};
    PROCESS_INFORMATION info{};
    struct Case { LPSTARTUPINFOA startup; DWORD flags; const char* directory; DWORD error; };
    const Case kCases[] = {
        {nullptr, 0, nullptr, ERROR_INVALID_PARAMETER},
        {&startup, CREATE_SUSPENDED, nullptr, ERROR_INVALID_PARAMETER},  // not supported
        {&startup, 0, R"(C:\no such directory)", ERROR_DIRECTORY},
    };
    for (const Case& c : kCases) {
        EXPECT_FALSE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, c.flags, nullptr, c.directory,
                                    c.startup, &info));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // With neither an application name nor a command line there is nothing to start.
    EXPECT_FALSE(CreateProcessA(nullptr, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ProcessTest, ExitCodeIsKeptOnceTheChildHasEnded)
{
    std::string line = Expand(R"("{dir}\Child Tool.EXE" exit 42)");
    STARTUPINFOA startup{};
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_GT(info.dwProcessId, 0u);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, kPatience), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(info.hThread, 0), WAIT_OBJECT_0);  // the primary thread ends with the process
    // Read twice to show that asking for the exit code does not use it up.
    for (int i = 0; i < 2; ++i) {
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        EXPECT_EQ(code, 42u);
    }
    // The primary thread's handle is neither a process handle nor one of a thread in here.
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeProcess(info.hThread, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(GetExitCodeThread(info.hThread, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    // The same call gave 42 above; it fails now because the closed handle no longer names an
    // object.
    EXPECT_FALSE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // WinExec reports success with a value above 31; the smaller ones are errors.
    EXPECT_GT(WinExec(line.c_str(), 1), 31u);
}

TEST_F(ProcessTest, RunningChildIsStillActiveUntilTerminated)
{
    std::string line = Expand(R"("{dir}\Child Tool.EXE" hang)");
    STARTUPINFOA startup{};
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // The child pauses for good, so this short wait has to run out.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 50), WAIT_TIMEOUT);

    EXPECT_TRUE(TerminateProcess(info.hProcess, 7));
    // The end is awaited before the code is read, since until then the process could still count
    // as active.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, kPatience), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(info.hThread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 7u);
    // A process that has ended can't be terminated a second time.
    EXPECT_FALSE(TerminateProcess(info.hProcess, 8));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

TEST_F(ProcessTest, EnvironmentBlockAndCurrentDirectoryReachTheChild)
{
    const fs::path work = m_temp.Path() / "Work Dir";
    fs::create_directory(work);
    // The block is a run of NAME=value strings, each closed by a NUL, with one more NUL to end the
    // list. The NULs are appended as characters because a literal would be cut at the first one.
    // The report path is named again because the block replaces the inherited environment.
    const std::string block = "VL_CHILD_REPORT=" + m_report + '\0' + "VL_CHILD_VALUE=two words" + '\0' + '\0';
    ASSERT_EQ(RunToEnd(nullptr, Expand(R"("{dir}\Child Tool" report)"), block.c_str(), Windows(work).c_str()), 0u);
    const Report report = ReadReport();
    EXPECT_EQ(report.value, "two words");
    // The child reports its directory with symbolic links resolved, so the expected path is
    // resolved the same way.
    EXPECT_EQ(report.cwd, fs::canonical(work).string());
}

TEST_F(ProcessTest, ChildInheritsNoDescriptorBeyondTheStandardOnes)
{
    const int open = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    // A number of 3 or more makes sure the descriptor is not one of the standard three that the
    // child may have.
    ASSERT_GE(open, 3);
    // An EXPECT rather than an ASSERT, so that the descriptor is closed even when the run fails.
    EXPECT_EQ(RunToEnd(nullptr, Expand(R"("{dir}\Child Tool.EXE" report)")), 0u);
    ::close(open);
    EXPECT_EQ(ReadReport().fds, "0 1 2");
}

TEST_F(ProcessTest, CommandLineIsRebuiltWhenTheInheritedOneIsNotOurs)
{
    // Goes to Spawn directly, so that the environment can carry a VL_CMDLINE that does not match
    // the arguments.
    vl::kernel::SpawnRequest request;
    request.program = (m_programs / "Child Tool.EXE").string();
    request.arguments = {R"(C:\Some Dir\child)", "report", "a b", "plain"};
    request.environment = {"VL_CHILD_REPORT=" + m_report, "VL_CMDLINE=child report stale"};
    const pid_t pid = vl::kernel::Spawn(request);
    ASSERT_GT(pid, 0);
    int status = 0;
    // Spawn gives a process id and no handle, so the child is collected with waitpid.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The stale text is ignored and the line is made from the arguments, with quotes only where
    // there is a blank: a b becomes "a b", while plain stays bare.
    EXPECT_EQ(ReadReport().cmdline, R"("C:\Some Dir\child" report "a b" plain)");
}

TEST(CurrentProcess, PseudoHandleStandsForThisRunningProcess)
{
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));

    HANDLE copy = nullptr;
    // Duplicating the pseudo handle gives a real handle to this process, which has to be closed. A
    // wait on it times out for as long as the process runs.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(GetExitCodeProcess(copy, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(CloseHandle(copy));
}

TEST(CurrentProcess, TerminatingItEndsThisProcessWithTheCode)
{
    // In this style GoogleTest runs the test binary anew for the statement that dies, instead of
    // going on in a bare fork. The runner itself survives.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TerminateProcess(GetCurrentProcess(), 3), testing::ExitedWithCode(3), "");
}
