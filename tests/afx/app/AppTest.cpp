// The framework's program entry and a library's own application object.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Gives the child's exit code, or -1 when it could not be started or ended by a signal. After a
// failed spawn status is still -1, which WIFEXITED does not take for a normal exit.
int RunChild(const char* argument)
{
    // Copied into strings because argv needs writable char pointers.
    std::string program = VL_AFX_APP_CHILD, arg = argument;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0)
        waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppEntry, WinMainRunsInitInstanceRunAndExitInstance)
{
    // 40 from PostQuitMessage comes back through Run, and ExitInstance adds 2.
    EXPECT_EQ(RunChild("run"), 42);
    // ExitInstance still runs when InitInstance fails.
    EXPECT_EQ(RunChild("fail"), 2);
}

class CProgramApp : public CWinApp {};

TEST(ModuleState, ALibraryKeepsItsOwnApplicationAndResourceHandle)
{
    CProgramApp programApp;
    HMODULE hLib = LoadLibraryA(VL_AFX_LIBRARY);
    ASSERT_NE(hLib, nullptr);
    auto pfnInitialized = reinterpret_cast<BOOL (*)()>(GetProcAddress(hLib, "LibraryInitialized"));
    auto pfnOwnApp = reinterpret_cast<BOOL (*)()>(GetProcAddress(hLib, "LibraryAppIsItsOwn"));
    auto pfnResource = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(hLib, "LibraryResourceHandle"));
    auto pfnCountExits = reinterpret_cast<void (*)(int*)>(GetProcAddress(hLib, "LibraryCountExits"));
    ASSERT_TRUE(pfnInitialized && pfnOwnApp && pfnResource && pfnCountExits);
    EXPECT_TRUE(pfnInitialized());
    EXPECT_TRUE(pfnOwnApp());
    EXPECT_EQ(pfnResource(), hLib);
    EXPECT_EQ(AfxGetApp(), &programApp);
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA(NULL));

    // The library keeps this address and writes through it while unloading, so the counter must
    // outlive the last FreeLibrary.
    int nExits = 0;
    pfnCountExits(&nExits);
    // A second load only raises the reference count, so the first FreeLibrary must not run
    // ExitInstance; the second one does.
    HMODULE hAgain = LoadLibraryA(VL_AFX_LIBRARY);
    ASSERT_EQ(hAgain, hLib);
    FreeLibrary(hAgain);
    EXPECT_EQ(nExits, 0);
    FreeLibrary(hLib);
    EXPECT_EQ(nExits, 1);
}

} // namespace
