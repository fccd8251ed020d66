// The Win32 surface of processes.
#include "process.h"

#include "CommandLine.h"
#include "Environment.h"
#include "ImageSearch.h"
#include "Paths.h"
#include "ProcessObject.h"
#include "Spawn.h"
#include "handles.h"

#include <cstdlib>
#include <new>

#include <unistd.h>

using namespace vl::kernel;

namespace {

// Other flags make CreateProcessA fail with ERROR_INVALID_PARAMETER. Of these, only
// CREATE_NEW_PROCESS_GROUP is passed on to the spawn request; the rest are accepted without
// effect.
constexpr DWORD kAcceptedCreationFlags = DETACHED_PROCESS | CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS |
                                         CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE;

// Any value above 31 tells WinExec's caller that the program started.
constexpr UINT kWinExecStarted = 33;

// The comma expression makes the call part of static initialisation; the bool only carries it.
// From then on the value GetCurrentProcess returns resolves through CurrentProcessObject.
const bool g_pseudoHandleRegistered =
    (SetPseudoHandleResolver(kCurrentProcessPseudoHandle, CurrentProcessObject), true);

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// Finds the image, settles directory, arguments and environment, then spawns the child and watches
// it. info is written only after both have worked, so a FALSE return leaves it as it was.
BOOL StartProcess(LPCSTR applicationName, const std::string& commandLine, DWORD creationFlags,
                  const char* environment, LPCSTR currentDirectory, PROCESS_INFORMATION& info)
{
    SpawnRequest request;
    ImageLookup image = FindImage(applicationName, commandLine);
    if (image.hostPath.empty())
        return Fail(image.error);
    request.program = std::move(image.hostPath);
    if (currentDirectory) {
        // ToHostPath accepts a missing last component, so the directory needs its own check.
        // Either failure ends as ERROR_DIRECTORY, whatever ToHostPath set.
        std::optional<std::string> directory = ToHostPath(currentDirectory);
        if (!directory || !IsHostDirectory(*directory))
            return Fail(ERROR_DIRECTORY);
        request.directory = std::move(*directory);
    }
    request.arguments = SplitCommandLine(commandLine);
    request.environment = ChildEnvironment(environment, kCommandLineVariable, commandLine);
    request.newProcessGroup = (creationFlags & CREATE_NEW_PROCESS_GROUP) != 0;

    const pid_t pid = Spawn(request);
    if (pid == 0)
        return FALSE;
    std::shared_ptr<ProcessObject> process = WatchChild(pid);
    if (!process)
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    // The thread handle comes first because the next line moves process away.
    info.hThread = HandleTable::Insert(PrimaryThreadOf(process));
    info.hProcess = HandleTable::Insert(std::move(process));
    info.dwProcessId = static_cast<DWORD>(pid);
    // On Linux a process's first thread has the pid as its thread id.
    info.dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

} // namespace

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD creationFlags, LPVOID environment,
                    LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation)
{
    // One of the two strings must be there, since the fallback below builds a std::string from it.
    if ((!applicationName && !commandLine) || !startupInfo || !processInformation ||
        (creationFlags & ~kAcceptedCreationFlags))
        return Fail(ERROR_INVALID_PARAMETER);
    try {
        // Without a command line the application name is the whole of it.
        return StartProcess(applicationName, commandLine ? commandLine : applicationName, creationFlags,
                            static_cast<const char*>(environment), currentDirectory, *processInformation);
    } catch (const std::bad_alloc&) {
        // Reports exhausted memory as a Win32 error, so that this exception does not reach a
        // caller that expects only a BOOL.
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

UINT WinExec(LPCSTR commandLine, UINT)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessA only copies the command line, so the caller's constant text is not written
    // to. A null one fails there as an invalid parameter and gives 0 here.
    if (!CreateProcessA(nullptr, const_cast<LPSTR>(commandLine), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        // The caller takes any result above 31 as success, so ERROR_BAD_EXE_FORMAT, which is 193,
        // becomes ERROR_BAD_FORMAT, 11. File and path not found, 2 and 3, pass as they are.
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return GetLastError();
        case ERROR_BAD_EXE_FORMAT:
            return ERROR_BAD_FORMAT;
        default:
            return 0;
        }
    }
    // The caller gets only a number back, so nobody else could close these handles; closing them
    // does not end the child.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return kWinExecStarted;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode)
{
    if (!exitCode)
        return Fail(ERROR_INVALID_PARAMETER);
    auto object = HandleTable::ResolveAs<ProcessObject>(process, ObjectKind::Process);
    if (!object)
        return FALSE;
    *exitCode = object->ExitCode();
    return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode)
{
    auto object = HandleTable::ResolveAs<ProcessObject>(process, ObjectKind::Process);
    if (!object)
        return FALSE;
    return object->Terminate(exitCode) ? TRUE : FALSE;
}

HANDLE GetCurrentProcess()
{
    return kCurrentProcessPseudoHandle;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

void ExitProcess(UINT exitCode)
{
    // std::exit, so that modules are detached on the way out as the loader arranged.
    std::exit(static_cast<int>(exitCode));
}
