// Names: display names typed by users become file names, so they are checked before
// they touch a path.
#pragma once

#include "kernel/types.h"

#include <string>
#include <string_view>

namespace vlio {

// 0 for a name that can be both a display name and a file name's stem;
// ERROR_FILENAME_EXCED_RANGE when longer than `maxLength`; VLIO_ERROR_BAD_NAME for an
// empty name, one with control characters, path separators or characters file names
// cannot hold (: * ? " < > |), "..", a leading or trailing blank, a trailing dot, or a
// reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without extension).
DWORD CheckName(std::string_view name, size_t maxLength);

// File names are the same item when they differ only in case (ASCII, as the host lookup).
std::string NameKey(std::string_view fileName);
bool SameName(std::string_view a, std::string_view b);

bool HasExtension(std::string_view fileName, std::string_view extension);

// "name (2)" for n = 2, the name itself for n = 1.
std::string NumberedName(std::string_view stem, int n);

} // namespace vlio
