// The entry point of every test executable: it starts like a program of the suite, in a
// private home of its own so that tests never touch the user's settings or each other's.
#include "kernel/ModuleDefinition.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <climits>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Plain storage: it is set before dynamic initialisation would run.
char g_home[PATH_MAX];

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
    std::strncpy(g_home, pattern.c_str(), sizeof g_home - 1);
    ::setenv("VL_TEST_HOME", g_home, 1);
    const struct { const char* var; const char* sub; } dirs[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_RUNTIME_DIR", "run"},
        {"VL_REGISTRY_DIR", "registry"}, {"VL_WINDIR", "windows"},
    };
    for (const auto& d : dirs) {
        const std::string path = pattern + "/" + d.sub;
        ::mkdir(path.c_str(), 0700);
        ::setenv(d.var, path.c_str(), 1);
    }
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
