/*
 * Maps a registry root to the host directory that holds its keys, trying the environment first and
 * falling back to a folder in the user's configuration or beside the executable.
 */
#include "RegistryStore.h"

#include <cstdlib>
#include <filesystem>

namespace vl::kernel {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

const std::string& ProgramDirectory()
{
    // Worked out once per process; if the link cannot be read, the current directory stands in.
    static const std::string dir = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string(".") : exe.parent_path().string();
    }();
    return dir;
}

const char* RootFolderName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::CurrentUser:
        return "HKCU";
    case RegistryRoot::Users:
        return "HKU";
    case RegistryRoot::LocalMachine:
        break;
    }
    return "HKLM";
}

} // namespace

std::string RegistryRootDirectory(RegistryRoot root)
{
    const std::string folder = RootFolderName(root);
    // The override covers all three roots: with /tmp/r, Users gives /tmp/r/HKU. An empty variable
    // counts as unset.
    if (const std::string dir = Environment("VL_REGISTRY_DIR"); !dir.empty())
        return dir + "/" + folder;
    if (root != RegistryRoot::CurrentUser)
        return ProgramDirectory() + "/registry/" + folder;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = Environment("HOME") + "/.config";
    return config + "/velmora/registry/" + folder;
}

} // namespace vl::kernel
