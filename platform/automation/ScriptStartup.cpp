/*
 * Turns the environment into a StartupScript: the variable gives a path, the file is read whole,
 * and its text is parsed before any of it can run. The state moves to Refused before the file is
 * touched and to Ready only after a parse without errors, so each early return in between already
 * reports a refusal.
 */
#include "ScriptStartup.h"

#include "ScriptEnvironment.h"
#include "kernel/Environment.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vl::automation {

namespace {

// No script is this long; a larger file is the wrong file.
constexpr std::streamoff kMaxScriptSize = 1 << 20;

std::optional<std::string> ReadScriptFile(const std::string& path, ScriptLog& log)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log.WriteLine("cannot read the script " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    file.seekg(0, std::ios::end);
    // The stream stands at the end here, so its position is the file's size; exactly 1048576 bytes
    // still pass.
    if (file.tellg() > kMaxScriptSize) {
        log.WriteLine("cannot read the script " + path + ": it is larger than 1 MiB");
        return std::nullopt;
    }
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<uint32_t> TimeLimit(ScriptLog& log)
{
    const std::optional<std::string> value = vl::kernel::ReadEnvironmentVariable(kTimeoutVariable);
    if (!value)
        return std::nullopt;
    const std::optional<uint32_t> seconds = ParseNumber(*value);
    // A bad or zero limit is logged but does not refuse the script, which then runs without one.
    if (!seconds || *seconds == 0) {
        log.WriteLine(std::string(kTimeoutVariable) + " is not a number of seconds: " + *value);
        return std::nullopt;
    }
    // Multiplied in 64 bits and capped: 5 gives 5000, while 5000000 would be 5000000000 and
    // becomes 4294967295.
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{*seconds} * 1000, UINT32_MAX));
}

} // namespace

StartupScript LoadStartupScript(ScriptLog& log)
{
    StartupScript startup;
    const std::optional<std::string> path = vl::kernel::ReadEnvironmentVariable(kScriptVariable);
    if (!path || path->empty())
        return startup;
    startup.state = StartupScript::State::Refused;
    const std::optional<std::string> text = ReadScriptFile(*path, log);
    if (!text)
        return startup;
    ParseResult parsed = ParseScript(*text);
    if (!parsed.Ok()) {
        for (const ParseError& error : parsed.errors)
            log.WriteLine(error.ToString());
        log.WriteLine("script " + *path + " refused: " + std::to_string(parsed.errors.size()) +
                      (parsed.errors.size() == 1 ? " error" : " errors") + ", nothing was run");
        return startup;
    }
    startup.state = StartupScript::State::Ready;
    startup.script = std::move(parsed.script);
    startup.timeLimitMs = TimeLimit(log);
    return startup;
}

} // namespace vl::automation
