// The entry point of every test executable: it starts like a program of the suite, in a
// private home of its own so that tests never touch the user's settings or each other's.
#include "kernel/ModuleDefinition.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

std::string g_home;

void RemoveHome()
{
    std::error_code ec;
    std::filesystem::remove_all(g_home, ec);
}

// A test executable started by another test (a child process) shares its parent's home.
void UsePrivateHome()
{
    if (std::getenv("VL_TEST_HOME"))
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "vltest-home.XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    g_home = pattern;
    for (const char* sub : {"config", "run", "registry", "windows", "home"})
        ::mkdir((g_home + "/" + sub).c_str(), 0700);
    ::setenv("VL_TEST_HOME", g_home.c_str(), 1);
    ::setenv("HOME", (g_home + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (g_home + "/config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (g_home + "/run").c_str(), 1);
    ::setenv("VL_REGISTRY_DIR", (g_home + "/registry").c_str(), 1);
    ::setenv("VL_WINDIR", (g_home + "/windows").c_str(), 1);
    std::atexit(RemoveHome);
}

// Runs before the executable's own statics exist, so detaching comes after their destructors.
__attribute__((constructor(101))) void ArrangeStart()
{
    UsePrivateHome();
    vl::kernel::DetachModulesAtExit();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    vl::kernel::AttachLinkedModules();
    return RUN_ALL_TESTS();
}
