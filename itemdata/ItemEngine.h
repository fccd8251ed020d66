// One family of the item-file engine's operations, as the kind managers call them. Each kind
// manager calls its family through such a table, so a test can hand it another one.
#pragma once

#include "kernel/kernel.h"
#include "vlio/vlio.h"

// Calls through a table look the same for each kind; the kind manager keeps a pointer to one table
// and adds its client value. The order of the fields matters, since the tables are filled by
// position.
struct ITEMENGINE {
    // Returns the client value that the other operations take first; the kind manager reads 0 as
    // not connected.
    DWORD (*RegisterClient)(const char* directory, DWORD flags);
    BOOL (*UnregisterClient)(DWORD client);
    HWND (*GetPromptParent)(DWORD client);
    HWND (*SetPromptParent)(DWORD client, HWND hwnd);
    BOOL (*GetSecPrompt)(DWORD client);
    BOOL (*SetSecPrompt)(DWORD client, BOOL value);
    BOOL (*GetErrorMsgs)(DWORD client);
    BOOL (*SetErrorMsgs)(DWORD client, BOOL value);
    BOOL (*GetAutoRename)(DWORD client);
    BOOL (*SetAutoRename)(DWORD client, BOOL value);
    DWORD (*GetLastError)(DWORD client);
    BOOL (*SetDirectory)(DWORD client, const char* directory);
    BOOL (*GetDirectory)(DWORD client, char* buffer, DWORD* size);
    BOOL (*GetTemplateFileName)(DWORD client, char* buffer, DWORD* size);
    BOOL (*FindFirst)(DWORD client, const char* pattern, DWORD flags, const char* extra, tagRECINFO* out);
    BOOL (*FindNext)(DWORD client, DWORD flags, const char* extra, tagRECINFO* out);
    BOOL (*CloneFile)(DWORD client, const char* sourceFile, DWORD flags, const char* extra, tagRECINFO* out);
    BOOL (*CopyFile)(DWORD client, const char* sourceFile, const char* destination, DWORD flags,
                     const char* extra, tagRECINFO* out, DWORD reserved);
    BOOL (*RenameFile)(DWORD client, const char* fileName, const char* newName, DWORD flags, const char* extra,
                       tagRECINFO* out);
    BOOL (*DeleteFile)(DWORD client, const char* fileName, DWORD flags, const char* extra);
    // The handle returned here or by CreateFile is what CloseFile, GetRecInfo and the record
    // operations take.
    int (*OpenFile)(DWORD client, const char* fileName, DWORD flags, const char* extra);
    BOOL (*CloseFile)(DWORD client, int handle);
    BOOL (*GetRecInfo)(DWORD client, int handle, tagRECINFO* out);
    int (*CreateFile)(DWORD client, const char* fileName, DWORD flags, const char* extra);
    BOOL (*IsLFNSystem)(DWORD client, const char* path);
    // No size travels with the record, so the buffer must hold the whole record of the family,
    // 4404 bytes for the gateway.
    BOOL (*ReadFile)(DWORD client, int handle, DWORD flags, const char* extra, BYTE* record);
    // Same signature as ReadFile, which lets the kind manager pass either one to a shared helper.
    BOOL (*LoadFile)(DWORD client, int handle, DWORD flags, const char* extra, BYTE* record);
    // Takes bare record bytes and knows nothing of the modified bit; the kind manager clears that
    // itself after a success.
    BOOL (*WriteFile)(DWORD client, int handle, DWORD flags, const char* extra, const BYTE* record);
    BOOL (*GetSecInfo)(DWORD client, int handle, DWORD flags, const char* extra, BYTE* securityRecord);
    BOOL (*SetSecInfo)(DWORD client, int handle, DWORD flags, const char* extra, const BYTE* securityRecord);
};

extern const ITEMENGINE g_beHostEngine;
extern const ITEMENGINE g_callersEngine;
extern const ITEMENGINE g_callHostEngine;
extern const ITEMENGINE g_gatewayEngine;
extern const ITEMENGINE g_onlineServiceEngine;
