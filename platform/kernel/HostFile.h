// Small host-file steps several parts of the kernel area share.
#pragma once

#include "files.h"

#include <optional>
#include <string>
#include <sys/stat.h>

namespace vl::kernel {

// The whole content of an open descriptor from its current position; nullopt with errno set.
std::optional<std::string> ReadWholeFile(int fd);

// The platform attributes of a host file: a directory, read-only when its owner may not
// write, FILE_ATTRIBUTE_NORMAL when nothing else applies.
DWORD AttributesOf(const struct stat& st);

// A host time as the platform counts it: 100 ns intervals since 1601.
FILETIME FileTimeOf(const struct timespec& time);

// Copies `text` into `buffer` of `size` characters as the path functions do:
// the length without the NUL when it fits, else the size needed with the NUL (nothing copied).
DWORD CopyTextResult(const std::string& text, LPSTR buffer, DWORD size);

} // namespace vl::kernel
