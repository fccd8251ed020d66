// VLIO, the item-file engine: the item files of five kinds, one file an item, in the
// directory of each client. Each kind has a family of functions with the same thirty
// operations under its own prefix (BeHost_OpenFile, Callers_OpenFile ...).
//
// Results: file handles are -1 on failure, every other result is 0 on failure; the
// reason is then the client's GetLastError (and the thread's last error). Handle -1 is
// refused, so an item whose file was closed after loading cannot be written by accident.
//
// Flags of the open and create calls (the others are accepted and ignored):
//   VLIO_HOLD_FOR_EDIT  the client edits the item: while it holds the file open, a second
//                       open with this flag, RenameFile and DeleteFile fail with
//                       VLIO_ERROR_ITEM_IN_USE from every client of every process. Opens
//                       without it are never refused because of a hold.
//
// Directory: RegisterClient(NULL, ...) uses the directory VL_ITEM_DIR names (a host path;
// tests set it) and otherwise the program directory, that of the running executable.
// Each kind's item files carry their own extension (.vbh, .vcl, .vrc, .vgw, .vos); the
// kind's template is "_template" with that extension, made with defaults when first asked for.
//
// Names: the engine takes Windows paths. A file name is a bare name in the client's
// directory or a full path; tagRECINFO always reports the full path.
#pragma once

#include "kernel/types.h"

#include <cstddef>

#pragma pack(push, 1)
// What the engine reports of one item file.
struct tagRECINFO {
    BYTE reserved0[8];         // zero
    char szDisplayName[261];   // +8
    char szFileName[527];      // +269: full path, Windows view
};
#pragma pack(pop)
static_assert(sizeof(tagRECINFO) == 796);
static_assert(offsetof(tagRECINFO, szDisplayName) == 8);
static_assert(offsetof(tagRECINFO, szFileName) == 269);

// Record sizes the engine reads and writes.
#define VLIO_SECURITY_RECORD_SIZE 144
#define VLIO_BEHOST_RECORD_SIZE 3460
#define VLIO_CALLER_RECORD_SIZE 976
#define VLIO_CALLHOST_RECORD_SIZE 2364
#define VLIO_GATEWAY_RECORD_SIZE 4404
#define VLIO_ONLSVC_RECORD_SIZE 2788

// The buffer of Callers_GetDBNameFromLogin that callers pass.
#define VLIO_LOGIN_FILE_NAME_SIZE 521

#define VLIO_HOLD_FOR_EDIT 0x08

// The engine's own error codes; the others are the platform's (ERROR_FILE_NOT_FOUND ...).
#define VLIO_ERROR_FOREIGN_FILE 0xE0080018u     // not an item file of this kind
#define VLIO_ERROR_UNKNOWN_VERSION 0xE0080019u  // an item file of a format version this engine does not know
#define VLIO_ERROR_DAMAGED_FILE 0xE008001Au     // truncated or damaged item file
#define VLIO_ERROR_ITEM_IN_USE 0xE008001Bu      // another client holds the item for editing
#define VLIO_ERROR_BAD_NAME 0xE008001Cu         // a name with characters or a form the engine refuses
#define VLIO_ERROR_LOGIN_AMBIGUOUS 0xE008001Du  // more than one account has the log-in name
#define VLIO_ERROR_NO_SECRET_KEY 0xE008001Eu    // the user's key for secrets cannot be used

// The thirty operations of one family. Settings setters return the previous value.
// GetDirectory and GetTemplateFileName: *size is the capacity in and the length needed
// (with the terminating NUL) out; a NULL buffer asks only for the length.
#define VLIO_DECLARE_FAMILY(prefix) \
    DWORD prefix##RegisterClient(LPCSTR directory, DWORD flags); \
    BOOL prefix##UnregisterClient(DWORD client); \
    HWND prefix##GetPromptParent(DWORD client); \
    HWND prefix##SetPromptParent(DWORD client, HWND parent); \
    BOOL prefix##GetSecPrompt(DWORD client); \
    BOOL prefix##SetSecPrompt(DWORD client, BOOL value); \
    BOOL prefix##GetErrorMsgs(DWORD client); \
    BOOL prefix##SetErrorMsgs(DWORD client, BOOL value); \
    BOOL prefix##GetAutoRename(DWORD client); \
    BOOL prefix##SetAutoRename(DWORD client, BOOL value); \
    DWORD prefix##GetLastError(DWORD client); \
    BOOL prefix##SetDirectory(DWORD client, LPCSTR directory); \
    BOOL prefix##GetDirectory(DWORD client, LPSTR buffer, DWORD* size); \
    BOOL prefix##GetTemplateFileName(DWORD client, LPSTR buffer, DWORD* size); \
    BOOL prefix##FindFirst(DWORD client, LPCSTR pattern, DWORD flags, LPCSTR extra, tagRECINFO* out); \
    BOOL prefix##FindNext(DWORD client, DWORD flags, LPCSTR extra, tagRECINFO* out); \
    BOOL prefix##CloneFile(DWORD client, LPCSTR sourceFile, DWORD flags, LPCSTR extra, tagRECINFO* out); \
    BOOL prefix##CopyFile(DWORD client, LPCSTR sourceFile, LPCSTR destination, DWORD flags, LPCSTR extra, \
                          tagRECINFO* out, DWORD reserved); \
    BOOL prefix##RenameFile(DWORD client, LPCSTR fileName, LPCSTR newName, DWORD flags, LPCSTR extra, \
                            tagRECINFO* out); \
    BOOL prefix##DeleteFile(DWORD client, LPCSTR fileName, DWORD flags, LPCSTR extra); \
    int prefix##OpenFile(DWORD client, LPCSTR fileName, DWORD flags, LPCSTR extra); \
    BOOL prefix##CloseFile(DWORD client, int handle); \
    BOOL prefix##GetRecInfo(DWORD client, int handle, tagRECINFO* out); \
    int prefix##CreateFile(DWORD client, LPCSTR fileName, DWORD flags, LPCSTR extra); \
    BOOL prefix##IsLFNSystem(DWORD client, LPCSTR path); \
    BOOL prefix##ReadFile(DWORD client, int handle, DWORD flags, LPCSTR extra, BYTE* record); \
    BOOL prefix##LoadFile(DWORD client, int handle, DWORD flags, LPCSTR extra, BYTE* record); \
    BOOL prefix##WriteFile(DWORD client, int handle, DWORD flags, LPCSTR extra, const BYTE* record); \
    BOOL prefix##GetSecInfo(DWORD client, int handle, DWORD flags, LPCSTR extra, BYTE* securityRecord); \
    BOOL prefix##SetSecInfo(DWORD client, int handle, DWORD flags, LPCSTR extra, const BYTE* securityRecord);

extern "C" {
VLIO_DECLARE_FAMILY(BeHost_)
VLIO_DECLARE_FAMILY(CallHost_)
VLIO_DECLARE_FAMILY(Callers_)
VLIO_DECLARE_FAMILY(Gateway_)
VLIO_DECLARE_FAMILY(OnlSvc_)

// Makes the index of log-in names current: rebuilt when a caller file of the directory
// was created, changed, renamed or deleted since the last build.
BOOL Callers_BuildDBIndex(DWORD client);
// The full path of the one caller account whose log-in name is `login` (ignoring case).
// Fails when no account or more than one has it (VLIO_ERROR_LOGIN_AMBIGUOUS), or when the
// name does not fit: *size is the capacity in and the length needed out.
BOOL Callers_GetDBNameFromLogin(DWORD client, LPCSTR login, LPSTR buffer, DWORD* size);
}
