// The files vlrc writes: the blob as a C++ source, and the build's dependency file.
#pragma once

#include "kernel/types.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vl::rc {

// Defines vl_module_resources and vl_module_resources_size, hidden in the module.
std::string BlobSource(const std::vector<BYTE>& blob, const std::string& scriptName);

// "target: dep dep ..." in Makefile syntax.
std::string DependencyFile(const std::string& target, const std::vector<std::filesystem::path>& dependencies);

} // namespace vl::rc
