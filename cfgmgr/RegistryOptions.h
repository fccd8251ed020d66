// The registry store of options: HKEY_LOCAL_MACHINE\Software\Velmora\Options\<group>,
// a value named by the decimal id. Numbers are REG_DWORD, strings REG_SZ, multi-strings
// REG_MULTI_SZ; a value of another type reads as absent.
#pragma once

#include "kernel/types.h"

#include <optional>
#include <string>

namespace vl::cfgmgr {

// The value's bytes when it exists with that type.
std::optional<std::string> ReadRegistryOption(int group, int id, DWORD type);
bool WriteRegistryOption(int group, int id, DWORD type, const std::string& data);

} // namespace vl::cfgmgr
