// Where LoadLibraryA finds a file: a name with a path is a Windows path; a bare name is
// looked for in the executable's directory, then $VL_PROG_DIR, then the current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vl::kernel {

// The last path component of `requested`, with ".DLL" appended when it has no extension;
// a trailing dot means "no extension" and is dropped.
std::string ModuleFileNameFor(std::string_view requested);

// Whether `requested` names a file by path rather than by bare name.
bool HasDirectory(std::string_view requested);

// The host path of the module file `requested` stands for, or nullopt.
std::optional<std::string> FindModuleFile(std::string_view requested);

// The host path of the running program.
std::string ExecutablePath();

} // namespace vl::kernel
