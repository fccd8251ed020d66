/*
 * Builds the paths of the personal logs from extension strings and tests whether a given path is
 * one of them. PersonalLogPath goes from string to Windows path to host path, giving up at the
 * first step that fails; IsLogFile runs it for each of four extensions and compares the results on
 * disk.
 */
#include "LogPaths.h"

#include "LogFiles.h"

#include "vlcomm32.h"
#include "vllogstrings.h"

#include "kernel/modules.h"

namespace actlog {

std::optional<LogFilePath> PersonalLogPath(HINSTANCE strings, UINT extensionId)
{
    char extension[10];
    if (LoadStringA(strings, extensionId, extension, sizeof extension) <= 0)
        return std::nullopt;
    char path[261];
    if (!SetPersonalFileName(path, extension))
        return std::nullopt;
    std::optional<std::string> host = HostPathOf(path);
    if (!host)
        return std::nullopt;
    return LogFilePath{path, std::move(*host)};
}

bool IsLogFile(HINSTANCE strings, const std::string& hostPath)
{
    for (const UINT id : {IDS_LOG_EXT_REMOTE, IDS_LOG_EXT_HOST, IDS_LOG_EXT_REMOTE_ARCHIVE, IDS_LOG_EXT_HOST_ARCHIVE}) {
        // A path that cannot be made is skipped, so the remaining ones are still compared.
        const std::optional<LogFilePath> log = PersonalLogPath(strings, id);
        if (log && SameFile(log->host, hostPath))
            return true;
    }
    return false;
}

} // namespace actlog
