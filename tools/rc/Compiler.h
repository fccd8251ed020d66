// Compiling a resource script into the blob a module links in.
#pragma once

#include "kernel/types.h"

#include <filesystem>
#include <vector>

namespace vl::rc {

struct CompileOptions {
    std::filesystem::path script;
    std::vector<std::filesystem::path> includeDirs;  // searched after the including file's folder
};

struct CompileOutput {
    std::vector<BYTE> blob;
    std::vector<std::filesystem::path> dependencies;  // headers and resource files read
};

// Throws CompileError at the first fault.
CompileOutput CompileScript(const CompileOptions& options);

} // namespace vl::rc
