// The paths of the personal log files, from their extension strings.
#pragma once

#include "kernel/types.h"

#include <optional>
#include <string>

namespace actlog {

struct LogFilePath {
    std::string windows;  // as shown to the user
    std::string host;
};

// The personal file named by extension string `extensionId` of `strings`; nullopt when
// its name cannot be made.
std::optional<LogFilePath> PersonalLogPath(HINSTANCE strings, UINT extensionId);

// True when `hostPath` names one of the four log and archive files.
bool IsLogFile(HINSTANCE strings, const std::string& hostPath);

} // namespace actlog
