// Files, directories, directory searches, drives and the special directories.
#pragma once

#include "errors.h"
#include "types.h"

// Access rights
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
// Being a macro, this replaces any identifier spelled DELETE in code that includes the header.
#define DELETE 0x00010000u

// Sharing
#define FILE_SHARE_READ 0x00000001u
// Separate bits, to be combined with |; a share mode of 0 shares nothing.
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

// Creation dispositions
#define CREATE_NEW 1
// Consecutive numbers, not bits, so exactly one is passed. CREATE_ALWAYS discards existing content
// where OPEN_ALWAYS keeps it.
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

// Attributes
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
// Other attributes may be set along with it, so test with & rather than ==.
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
// Has each bit set, so compare with it before testing an attribute: a failed lookup would
// otherwise pass for a directory.
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// File pointer and size
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// Also a possible low half of a position beyond 4 GB, so a caller using the high half must consult
// GetLastError as well. The same goes for INVALID_FILE_SIZE.
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

// Locking
#define LOCKFILE_FAIL_IMMEDIATELY 0x00000001u
// Without this flag the lock is a shared one.
#define LOCKFILE_EXCLUSIVE_LOCK 0x00000002u

// Drive types
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

// The handle-based files of the older API
typedef int HFILE;
// HFILE is an int in which 0 can be a valid file, so failure is tested against this value, not
// against zero.
#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
// Access sits in the low bits and sharing in the next hex digit, so one of each is combined:
// OF_READWRITE | OF_SHARE_DENY_NONE is 0x0042.
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
// The share modes are numbers, not flags: OF_SHARE_EXCLUSIVE | OF_SHARE_DENY_WRITE would come out
// as this one.
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040

typedef struct _OVERLAPPED {
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    // The low and high halves of a 64-bit file position; OffsetHigh 1 with Offset 0 means 4 GB.
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    // The high half comes first. Widen it to 64 bits before shifting it by 32 to join it with the
    // low half.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    // Holds the bare name without its directory, which the caller has to put in front to open the
    // file.
    CHAR cFileName[MAX_PATH];
    // An 8.3 name takes at most 13 bytes with its terminator.
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

// Files through handles; CloseHandle (handles.h) closes them.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                   LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distanceToMove, PLONG distanceToMoveHigh, DWORD moveMethod);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
BOOL FlushFileBuffers(HANDLE file);
// The parameters give just the length of the range; its start comes from the offsets in
// `overlapped`.
BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD bytesToLockLow, DWORD bytesToLockHigh,
                LPOVERLAPPED overlapped);
BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD bytesToUnlockLow, DWORD bytesToUnlockHigh,
                  LPOVERLAPPED overlapped);

HFILE _lopen(LPCSTR pathName, int readWrite);
UINT _lread(HFILE file, LPVOID buffer, UINT bytes);
UINT _lwrite(HFILE file, LPCSTR buffer, UINT bytes);
// Closes what _lopen returned; an HFILE is not a HANDLE and does not go to CloseHandle.
HFILE _lclose(HFILE file);

// Files by name
BOOL DeleteFileA(LPCSTR fileName);
BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName);
BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
DWORD GetFileAttributesA(LPCSTR fileName);
BOOL SetFileAttributesA(LPCSTR fileName, DWORD fileAttributes);

// Directories
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL RemoveDirectoryA(LPCSTR pathName);
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR pathName);
// Takes the buffer before the size, the reverse of GetCurrentDirectoryA and GetTempPathA.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName);

// Searching a directory: "*" and "?" in the last component. A listing of a directory
// other than a drive's root starts with "." and ".." where the pattern matches them.
HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findFileData);
// FindFirstFileA already delivers the first entry, so a loop handles that one before calling this.
BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findFileData);
// Search handles end here, not in CloseHandle.
BOOL FindClose(HANDLE findFile);

// Path names
DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
// The length comes last here and in GetShortPathNameA, but before the buffer in GetFullPathNameA.
DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD bufferLength);
DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength);

UINT GetDriveTypeA(LPCSTR rootPathName);

// The plain names are macros for the "A" functions, so a class member called DeleteFile is renamed
// too wherever this header is included.
#define CreateFile CreateFileA
#define DeleteFile DeleteFileA
#define MoveFile MoveFileA
#define CopyFile CopyFileA
#define GetFileAttributes GetFileAttributesA
#define SetFileAttributes SetFileAttributesA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetWindowsDirectory GetWindowsDirectoryA
#define GetTempPath GetTempPathA
#define GetTempFileName GetTempFileNameA
#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA
#define GetFullPathName GetFullPathNameA
#define GetLongPathName GetLongPathNameA
#define GetShortPathName GetShortPathNameA
#define GetDriveType GetDriveTypeA
#define WIN32_FIND_DATA WIN32_FIND_DATAA
#define LPWIN32_FIND_DATA LPWIN32_FIND_DATAA
