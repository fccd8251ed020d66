// Finding the program file a command line starts, the way the platform looks for it.
#pragma once

#include "types.h"

#include <string>
#include <string_view>

namespace vl::kernel {

struct ImageLookup {
    std::string hostPath;  // empty when nothing was found
    DWORD error = 0;       // then ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND
};

// With an application name, that file (a name without a directory is in the current
// directory). Otherwise the first of the command line's program candidates that exists:
// a name without a directory is searched for in the running program's directory, the
// current directory, the Windows directory and then PATH. ".EXE" may be left off a name
// without an extension, and names match whatever their case, as Windows paths do.
ImageLookup FindImage(const char* applicationName, std::string_view commandLine);

bool IsHostDirectory(const std::string& hostPath);

} // namespace vl::kernel
