/*
 * Checks which host directory holds each registry root, first by asking for the path under chosen
 * environment variables, then by writing a key and looking for its file.
 */
#include "RegistryTestSupport.h"

#include "kernel/RegistryStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

using vl::kernel::RegistryRoot;
using vl::kernel::RegistryRootDirectory;

using vl::test::ScopedEnv;

namespace {


std::string ProgramDirectory()
{
    // The link leads to the running test binary, so this is the directory it lies in.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

} // namespace

TEST(RegistryLocation, RootsLiveWhereTheEnvironmentSays)
{
    // VL_REGISTRY_DIR wins for each root, and an empty one counts as unset. Without it the user's
    // root goes to XDG_CONFIG_HOME, or else to .config under HOME, while the machine's root lies
    // beside the program.
    const struct {
        const char* registryDir;
        const char* configHome;
        const char* home;
        RegistryRoot root;
        std::string expected;
    } cases[] = {
        {"/r", "/c", "/h", RegistryRoot::CurrentUser, "/r/HKCU"},
        {"/r", "/c", "/h", RegistryRoot::LocalMachine, "/r/HKLM"},
        {"/r", "/c", "/h", RegistryRoot::Users, "/r/HKU"},
        {nullptr, "/c", "/h", RegistryRoot::CurrentUser, "/c/velmora/registry/HKCU"},
        {"", nullptr, "/h", RegistryRoot::CurrentUser, "/h/.config/velmora/registry/HKCU"},
        {nullptr, "/c", "/h", RegistryRoot::LocalMachine, ProgramDirectory() + "/registry/HKLM"},
    };
    for (const auto& c : cases) {
        ScopedEnv registry("VL_REGISTRY_DIR", c.registryDir);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(RegistryRootDirectory(c.root), c.expected) << c.expected;
    }
}

TEST(RegistryLocation, UserKeysAreWrittenUnderTheConfigHome)
{
    vl::test::TempDir config;
    {
        ScopedEnv registry("VL_REGISTRY_DIR", nullptr);
        ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
        HKEY key = vl::test::CreateKey(HKEY_CURRENT_USER, "Software\\Velmora\\WINVL32\\Context");
        ASSERT_EQ(vl::test::SetString(key, "Last", "item"), ERROR_SUCCESS);
        RegCloseKey(key);
        // The directories are in lower case although the key was named in mixed case.
        EXPECT_TRUE(std::filesystem::exists(config / "velmora/registry/HKCU/software/velmora/winvl32/context/.values"));
    }
    // Outside the scope the user's root is elsewhere again, so the key is not found: the location
    // is not fixed at first use.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Velmora\\WINVL32\\Context", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}
