// The file that holds one key's values: a magic, the values, and a checksum over both, so
// that a damaged file is refused rather than read as values it never held.
#pragma once

#include "RegistryStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace vl::kernel {

std::string EncodeRegistryValues(const std::vector<RegistryValue>& values);
// nullopt when `bytes` is not a whole, undamaged values file.
std::optional<std::vector<RegistryValue>> DecodeRegistryValues(std::string_view bytes);

} // namespace vl::kernel
