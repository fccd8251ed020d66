// The Windows directory: a directory of this layer that holds WIN.INI and SYSTEM.INI.
// VL_WINDIR names it; by default it is $XDG_CONFIG_HOME/velmora/windows (~/.config when
// XDG_CONFIG_HOME is unset). It is created on first use, with an empty SYSTEM.INI and a WIN.INI naming
// the default printer ("Text Printer").
#pragma once

#include <optional>
#include <string>

namespace vl::kernel {

// The host path of the Windows directory, or nullopt with the error set when it cannot be made.
std::optional<std::string> WindowsDirectoryHostPath();

} // namespace vl::kernel
