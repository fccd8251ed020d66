// Where the manager keeps and finds its files (host paths).
#pragma once

#include <string>

namespace vl::cfgmgr {

// The user's directory of the suite: $XDG_CONFIG_HOME/velmora, else ~/.config/velmora.
std::string UserDirectory();

inline constexpr char kModuleFileName[] = "VLCFGMGR.DLL";

// The program directory: the directory this module was loaded from; empty when the
// loader does not know it.
std::string ProgramDirectory();

// Makes `path` and its missing parents. False when it cannot.
bool MakeDirectories(const std::string& path);

} // namespace vl::cfgmgr
