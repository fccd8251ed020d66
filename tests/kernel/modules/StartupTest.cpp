// Programs that link modules at build time: attach after static construction and before
// WinMain, detach after the program's static destructors; WinMain's result is the exit code.
#include "kernel/modules/ModuleTestSupport.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace {

struct ChildRun {
    // Stays -1 if the child never starts; WIFEXITED is false for that value, so the exit checks
    // fail instead of passing by accident.
    int status = -1;
    vl::test::Events events;
    std::string errors;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program with two arguments and collects its exit status, its events and its error output.
// Events travel through a file named in the child's environment, which is read only after waitpid,
// when the child has written everything.
ChildRun RunChild(const char* program)
{
    vl::test::TempDir dir;
    const std::string eventsFile = dir / "events";
    const std::string errorsFile = dir / "errors";
    std::vector<std::string> env{"VL_TEST_EVENTS=" + eventsFile};
    // Leaves out an inherited VL_TEST_EVENTS, since with two entries the child might write to the
    // wrong file.
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("VL_TEST_EVENTS="))
            env.emplace_back(*e);
    // Taken only once env is complete, because growing env moves its strings and would leave these
    // pointers dangling.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program, arg1 = "one", arg2 = "two words";
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ChildRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) == 0)
        waitpid(pid, &run.status, 0);
    posix_spawn_file_actions_destroy(&actions);

    std::istringstream lines(ReadFile(eventsFile));
    for (std::string line; std::getline(lines, line);)
        run.events.push_back(line);
    run.errors = ReadFile(errorsFile);
    return run;
}

TEST(StartupTest, LinkedModulesAttachAfterStaticsAndDetachAfterTheirDestructors)
{
    const ChildRun run = RunChild(VL_STARTUP_CHILD);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 7) << run.errors;
    // WinMain gets the arguments as one line, so "two words" has to be quoted again to remain one
    // argument.
    EXPECT_EQ(run.events, (vl::test::Events{"construct static", "attach MODB", "attach MODA",
                                            "run WinMain: one \"two words\"",
                                            "destroy static", "detach MODA", "detach MODB"}));
}

TEST(StartupTest, FailingLinkedAttachEndsTheProgramWithAMessage)
{
    const ChildRun run = RunChild(VL_FAILING_CHILD);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0);
    EXPECT_NE(run.errors.find("FAILING.DLL"), std::string::npos) << run.errors;
    // FAILING detaches at once, but MODB stays attached until the program ends and detaches after
    // the static is destroyed. WinMain never runs.
    EXPECT_EQ(run.events, (vl::test::Events{"construct static", "attach MODB", "attach FAILING", "detach FAILING",
                                            "destroy static", "detach MODB"}));
}

} // namespace
