/*
 * Works out the host directories of the manager: the user's from the environment, the program's
 * from the path of the loaded module. No result is kept, so each call looks again.
 */
#include "Locations.h"

#include "kernel/Paths.h"
#include "kernel/modules.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vl::cfgmgr {

std::string UserDirectory()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/velmora";
}

std::string ProgramDirectory()
{
    char windowsPath[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(GetModuleHandleA(kModuleFileName), windowsPath, sizeof windowsPath);
    // A length that fills the whole buffer means the path may have been cut, so it counts as
    // unknown.
    if (length == 0 || length >= sizeof windowsPath)
        return {};
    const std::optional<std::string> hostPath = kernel::ToHostPath(windowsPath);
    return hostPath ? std::filesystem::path(*hostPath).parent_path().string() : std::string();
}

bool MakeDirectories(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        return false;
    // Passing `ec` again keeps this test from throwing; a failed test gives false.
    return std::filesystem::is_directory(path, ec);
}

} // namespace vl::cfgmgr
