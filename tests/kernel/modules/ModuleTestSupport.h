// Where the loader tests find their modules.
#pragma once

#include "kernel/Paths.h"

#include <string>

namespace vl::test {

// The Windows path of test module `file`.
inline std::string TestModulePath(const std::string& file)
{
    return vl::kernel::ToWindowsPath(std::string(VL_TEST_MODULE_DIR) + "/" + file);
}

using Events = std::vector<std::string>;

} // namespace vl::test
