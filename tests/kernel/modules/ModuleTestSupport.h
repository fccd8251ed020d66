// Where the loader tests find their modules.
#pragma once

#include "kernel/Paths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vl::test {

// The Windows path of test module `file`, as the loader reports it: the real path.
inline std::string TestModulePath(const std::string& file)
{
    return vl::kernel::ToWindowsPath(std::filesystem::canonical(VL_TEST_MODULE_DIR).string() + "/" + file);
}

using Events = std::vector<std::string>;

} // namespace vl::test
