// A program of ours started as a process with a UI script, as outside checks start one: the
// script under VL_UISCRIPT, its log under VL_UILOG, a time limit so that a failure inside the
// program cannot hang the test, and what the run left: its exit code and the script's log.
#pragma once

#include "support/Argv.h"

#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace vl::test {

inline std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ScriptedRun {
    int exitCode = -1;  // -1 when it could not start or did not exit by itself
    std::string log;
};

// Starts `args` (the program first) with `script` written to `scriptFile`; an empty script
// starts it without one. The entries of `env` come before this process's environment, so
// they win. The pid, or -1.
inline pid_t StartScripted(std::vector<std::string> args, const std::string& script, const std::string& scriptFile,
                           const std::string& logFile, std::vector<std::string> env = {})
{
    if (!script.empty()) {
        std::ofstream(scriptFile) << script;
        env.insert(env.end(), {"VL_UISCRIPT=" + scriptFile, "VL_UILOG=" + logFile, "VL_UITIMEOUT=30"});
    }
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv = ArgvOf(args), envp = ArgvOf(env);
    pid_t pid = 0;
    return posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

inline ScriptedRun FinishScripted(pid_t pid, const std::string& logFile)
{
    ScriptedRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.log = ReadTextFile(logFile);
    return run;
}

inline ScriptedRun RunScripted(std::vector<std::string> args, const std::string& script, const std::string& scriptFile,
                               const std::string& logFile, std::vector<std::string> env = {})
{
    return FinishScripted(StartScripted(std::move(args), script, scriptFile, logFile, std::move(env)), logFile);
}

} // namespace vl::test
