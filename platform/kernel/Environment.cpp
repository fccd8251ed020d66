/*
 * Reads, changes and copies the process's environ under one mutex. GetEnvironmentVariableA goes
 * through ReadEnvironmentVariable, which returns a copy, so no pointer into environ outlives the
 * lock. The mutex is not recursive: code that holds it must not call ReadEnvironmentVariable, or
 * ChildEnvironment with a null block.
 */
#include "Environment.h"

#include "errors.h"
#include "process.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <strings.h>

extern char** environ;

namespace vl::kernel {

namespace {

// Guards environ: the C library's setenv and getenv do not guard it themselves.
std::mutex& EnvironmentLock()
{
    // Never freed, so the lock stays usable while static destructors run at exit.
    static auto* lock = new std::mutex;
    return *lock;
}

bool HasName(std::string_view entry, std::string_view name, bool anyCase)
{
    // The '=' must follow the name directly: "PATHX=1" does not match "PATH". The size test keeps
    // the index in range.
    if (entry.size() <= name.size() || entry[name.size()] != '=')
        return false;
    return anyCase ? ::strncasecmp(entry.data(), name.data(), name.size()) == 0
                   : entry.compare(0, name.size(), name) == 0;
}

} // namespace

std::optional<std::string> ReadEnvironmentVariable(std::string_view name)
{
    std::lock_guard<std::mutex> guard(EnvironmentLock());
    // The exact pass covers the whole list first, so an exact spelling wins even when another case
    // stands earlier.
    for (bool anyCase : {false, true}) {
        for (char** entry = environ; entry && *entry; ++entry) {
            if (HasName(*entry, name, anyCase))
                return std::string(*entry + name.size() + 1);
        }
    }
    return std::nullopt;
}

std::vector<std::string> ChildEnvironment(const char* block, std::string_view name, std::string_view value)
{
    std::vector<std::string> entries;
    auto add = [&](std::string_view entry) {
        // Names that start with '=' are the platform's per-drive directories, unknown here.
        // Each program runs its own UI script: the one given to this process stays here.
        if (!entry.empty() && entry.front() != '=' && !HasName(entry, name, false) &&
            !HasName(entry, "VL_UISCRIPT", true))
            entries.emplace_back(entry);
    };
    if (block) {
        // Each step skips one string and its NUL; "A=1\0B=2\0\0" yields two entries.
        for (const char* p = block; *p; p += std::strlen(p) + 1)
            add(p);
    } else {
        std::lock_guard<std::mutex> guard(EnvironmentLock());
        for (char** entry = environ; entry && *entry; ++entry)
            add(*entry);
    }
    entries.push_back(std::string(name) + '=' + std::string(value));
    return entries;
}

} // namespace vl::kernel

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size)
{
    if (!name || !*name) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    const std::optional<std::string> value = vl::kernel::ReadEnvironmentVariable(name);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // A five-character value needs size 6: with 5 the call returns 6 and leaves the buffer
    // untouched, with 6 it copies and returns 5.
    if (!buffer || value->size() >= size)
        return static_cast<DWORD>(value->size() + 1);
    std::memcpy(buffer, value->c_str(), value->size() + 1);
    return static_cast<DWORD>(value->size());
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value)
{
    // setenv would refuse these names too; catching them here leaves lack of memory as the failure
    // reported below.
    if (!name || !*name || std::strchr(name, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(vl::kernel::EnvironmentLock());
    const int rc = value ? ::setenv(name, value, 1) : ::unsetenv(name);
    if (rc != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}
