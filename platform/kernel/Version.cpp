/*
 * Reports the Windows version that programs see, NT 4 unless VL_PLATFORM is "95". Both calls take
 * their numbers from Reported() and differ in how they pack them.
 */
#include "system.h"

#include "errors.h"

#include <cstdlib>
#include <cstring>

namespace {

struct PlatformVersion {
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platformId;
};

constexpr PlatformVersion kWindowsNT4{4, 0, 1381, VER_PLATFORM_WIN32_NT};
constexpr PlatformVersion kWindows95{4, 0, 950, VER_PLATFORM_WIN32_WINDOWS};

// Read on each call, so that a test may switch between the two.
const PlatformVersion& Reported()
{
    const char* platform = std::getenv("VL_PLATFORM");
    return platform && std::strcmp(platform, "95") == 0 ? kWindows95 : kWindowsNT4;
}

} // namespace

DWORD GetVersion()
{
    const PlatformVersion& v = Reported();
    // The top bit marks Windows 95. For NT 4, build 1381 (0x565) and version 4.0 pack to
    // 0x05650004.
    const DWORD windows95 = v.platformId == VER_PLATFORM_WIN32_WINDOWS ? 0x80000000u : 0;
    return windows95 | (v.build << 16) | (v.minor << 8) | v.major;
}

BOOL GetVersionExA(LPOSVERSIONINFOA info)
{
    // The caller must set the size field beforehand, and just the exact size of this structure is
    // accepted.
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        SetLastError(info ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // For Windows 95 the build field below becomes 0x040003B6, with 950 in its low word.
    const PlatformVersion& v = Reported();
    info->dwMajorVersion = v.major;
    info->dwMinorVersion = v.minor;
    // Windows 95 keeps the version in the build number's high word.
    info->dwBuildNumber = v.platformId == VER_PLATFORM_WIN32_WINDOWS
                              ? (v.major << 24 | v.minor << 16 | v.build)
                              : v.build;
    info->dwPlatformId = v.platformId;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}
