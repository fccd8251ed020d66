#include "Spawn.h"

#include "HostError.h"
#include "errors.h"

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

namespace vl::kernel {

namespace {

DWORD ErrorOfSpawn(int error)
{
    switch (error) {
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case EAGAIN:  // no process could be made: out of resources, not a lock
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ErrorFromErrno(error);
    }
}

std::vector<char*> PointersTo(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's attribute and action objects, released however the start ends.
struct SpawnSettings {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    SpawnSettings()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
};

} // namespace

pid_t Spawn(const SpawnRequest& request)
{
    SpawnSettings settings;
    // The child starts with no signal blocked or ignored, whatever this thread has set.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&settings.attributes, &none);
    posix_spawnattr_setsigdefault(&settings.attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (request.newSession) {
        flags |= POSIX_SPAWN_SETSID;
    } else if (request.newProcessGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&settings.attributes, 0);
    }
    posix_spawnattr_setflags(&settings.attributes, flags);
    if (!request.directory.empty())
        posix_spawn_file_actions_addchdir_np(&settings.actions, request.directory.c_str());
    if (request.nullStandardStreams) {
        posix_spawn_file_actions_addopen(&settings.actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&settings.actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&settings.actions, 2, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&settings.actions, 3);

    std::vector<char*> argv = PointersTo(request.arguments);
    std::vector<char*> envp = PointersTo(request.environment);
    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: a file that is no program must fail, not go to a shell.
    const int error = posix_spawn(&pid, request.program.c_str(), &settings.actions,
                                  &settings.attributes, argv.data(), envp.data());
    if (error != 0) {
        SetLastError(ErrorOfSpawn(error));
        return 0;
    }
    return pid;
}

} // namespace vl::kernel
