// Time, the computer's name, the platform version and the debugger's output.
#pragma once

#include "types.h"

// Milliseconds since the host started; wraps after 49.7 days as on the platform.
DWORD GetTickCount();
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);

// The host name without its domain, upper-cased and cut to MAX_COMPUTERNAME_LENGTH.
// *size is the buffer's size in; the name's length out, or the size needed (with the
// terminating zero) and ERROR_BUFFER_OVERFLOW when the buffer is too small.
#define MAX_COMPUTERNAME_LENGTH 15
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);

// Windows NT 4.0, or Windows 95 when the environment has VL_PLATFORM=95.
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;  // set by the caller to sizeof(OSVERSIONINFOA)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;
typedef OSVERSIONINFOA OSVERSIONINFO;
typedef LPOSVERSIONINFOA LPOSVERSIONINFO;

// Low byte the major version, next byte the minor; the high bit is set on Windows 95.
DWORD GetVersion();
BOOL GetVersionExA(LPOSVERSIONINFOA info);
#define GetVersionEx GetVersionExA

// Appends the text, as one write, to the file named by VL_DEBUGLOG; without it the text
// goes nowhere, as it does on the platform when no debugger listens.
void OutputDebugStringA(LPCSTR text);
#define OutputDebugString OutputDebugStringA
