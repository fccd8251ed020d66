// K32UTIL7, the suite's file and path helpers, over the kernel's file functions.
//
// Paths are Windows paths: `\` and `/` both separate; a root is "X:\" or a lone
// separator; "X:" alone names the drive's current directory. A trailing separator
// belongs to the last component ("C:\a\b\" names b). Every path argument is read up to
// MAX_PATH characters: one without its NUL within MAX_PATH is refused. The in-place
// functions take a buffer of MAX_PATH characters; a failing call leaves its buffers as
// they were and sets the error (ERROR_INVALID_PARAMETER, ERROR_FILENAME_EXCED_RANGE).
#pragma once

#include "kernel/files.h"
#include "kernel/types.h"

extern "C" {

// TRUE when `path` is a root ("C:\", "\"), nothing after it but separators.
BOOL WINAPI NameIsRoot(LPCSTR path);
// `dir` (MAX_PATH) = the directory holding the last component of `path`, without a trailing
// separator unless it is a root ("" for a bare name); FALSE and "" when there is no component.
BOOL WINAPI NameReturnPath(LPCSTR path, LPSTR dir);
// Removes the last component in place, as NameReturnPath; FALSE for an empty path or a root.
BOOL WINAPI NameStripFile(LPSTR path);
// Appends `name` in place with one separator between (an empty name changes nothing);
// FALSE when the result would not fit.
BOOL WINAPI NameAppendFile(LPSTR path, LPCSTR name);
// Removes the last "." of the last component and what follows it; FALSE when there is none.
BOOL WINAPI NameStripExtension(LPSTR path);
// The last occurrence of the byte `ch` in `text`, or NULL (also for a NULL text), as strrchr.
LPSTR WINAPI XLBstrrchr(LPCSTR text, int ch);

// A search (wildcards in the last component) whose first entry passes the attribute filter:
// entries that are directories, hidden or system appear only when `attributes` holds that
// bit; others always. INVALID_HANDLE_VALUE when none passes (ERROR_FILE_NOT_FOUND).
HANDLE WINAPI FileFindFirstAttr(LPCSTR path, DWORD attributes, LPWIN32_FIND_DATAA data);
// Ends a search of FileFindFirstAttr; FALSE with ERROR_INVALID_HANDLE for a handle that is no open search.
BOOL WINAPI FileFindClose(HANDLE search);
// Creates a new file for reading and writing, not shared, with the attributes given
// (0 normal, FILE_ATTRIBUTE_READONLY ...); never replaces a file: HFILE_ERROR when it exists.
HFILE WINAPI FileCreate(LPCSTR path, int attributes);
// Opens an existing file as _lopen does (OF_READ, OF_WRITE, OF_READWRITE, OF_SHARE_...);
// HFILE_ERROR on failure. Both handles are for _lread, _lwrite and _lclose.
HFILE WINAPI FileOpen(LPCSTR path, int mode);
// Deletes a file; FALSE with the platform error.
BOOL WINAPI FileDelete(LPCSTR path);
// TRUE when `path` names an existing file (not a directory).
BOOL WINAPI FileExists(LPCSTR path);

} // extern "C"
