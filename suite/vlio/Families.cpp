// The five families: each operation of each family is the one engine's, on its kind.
// Flags other than VLIO_HOLD_FOR_EDIT and the optional strings are accepted and ignored.
#include "Clients.h"

#include "kernel/errors.h"

namespace {

// Host file systems take long names everywhere.
BOOL IsLongNameSystem(vlio::Client&, LPCSTR) { return TRUE; }

// No caller relies on copying through the engine; cloning is how items are copied.
BOOL CopyIsNotProvided(vlio::Client& c) { return c.Fail(ERROR_CALL_NOT_IMPLEMENTED); }

} // namespace

// Defines one family's whole set of entry points: the prefix is pasted onto each operation's name,
// and the kind goes in as text. Apart from RegisterClient and UnregisterClient, which lock for
// themselves, the bodies go through WithClient, whose third argument is the failure reply and also
// fixes the return type. Lambdas may capture parameters by reference because WithClient runs them
// before it returns. Setters that return the previous value can reply FALSE or a null window for
// that value or for a failure. Every line but the last needs its backslash, and a line comment
// inside would swallow the rest.
#define VLIO_DEFINE_FAMILY(prefix, kind) \
    DWORD prefix##RegisterClient(LPCSTR directory, DWORD) { return vlio::RegisterClient(kind, directory); } \
    BOOL prefix##UnregisterClient(DWORD client) { return vlio::UnregisterClient(kind, client); } \
    HWND prefix##GetPromptParent(DWORD client) \
    { \
        return vlio::WithClient(kind, client, HWND{}, [](vlio::Client& c) { return c.promptParent; }); \
    } \
    HWND prefix##SetPromptParent(DWORD client, HWND parent) \
    { \
        return vlio::WithClient(kind, client, HWND{}, \
                                [&](vlio::Client& c) { return vlio::Exchange(c.promptParent, parent); }); \
    } \
    BOOL prefix##GetSecPrompt(DWORD client) \
    { \
        return vlio::WithClient(kind, client, FALSE, [](vlio::Client& c) { return c.secPrompt; }); \
    } \
    BOOL prefix##SetSecPrompt(DWORD client, BOOL value) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return vlio::Exchange(c.secPrompt, value); }); \
    } \
    BOOL prefix##GetErrorMsgs(DWORD client) \
    { \
        return vlio::WithClient(kind, client, FALSE, [](vlio::Client& c) { return c.errorMsgs; }); \
    } \
    BOOL prefix##SetErrorMsgs(DWORD client, BOOL value) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return vlio::Exchange(c.errorMsgs, value); }); \
    } \
    BOOL prefix##GetAutoRename(DWORD client) \
    { \
        return vlio::WithClient(kind, client, FALSE, [](vlio::Client& c) { return c.autoRename; }); \
    } \
    BOOL prefix##SetAutoRename(DWORD client, BOOL value) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return vlio::Exchange(c.autoRename, value); }); \
    } \
    DWORD prefix##GetLastError(DWORD client) \
    { \
        return vlio::WithClient(kind, client, DWORD{ERROR_INVALID_HANDLE}, \
                                [](vlio::Client& c) { return c.lastError; }); \
    } \
    BOOL prefix##SetDirectory(DWORD client, LPCSTR directory) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.SetDirectory(directory); }); \
    } \
    BOOL prefix##GetDirectory(DWORD client, LPSTR buffer, DWORD* size) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return c.GetDirectory(buffer, size); }); \
    } \
    BOOL prefix##GetTemplateFileName(DWORD client, LPSTR buffer, DWORD* size) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return c.GetTemplateFileName(buffer, size); }); \
    } \
    BOOL prefix##FindFirst(DWORD client, LPCSTR pattern, DWORD, LPCSTR, tagRECINFO* out) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.FindFirst(pattern, out); }); \
    } \
    BOOL prefix##FindNext(DWORD client, DWORD, LPCSTR, tagRECINFO* out) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.FindNext(out); }); \
    } \
    BOOL prefix##CloneFile(DWORD client, LPCSTR sourceFile, DWORD, LPCSTR, tagRECINFO* out) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return c.CloneFile(sourceFile, out); }); \
    } \
    BOOL prefix##CopyFile(DWORD client, LPCSTR, LPCSTR, DWORD, LPCSTR, tagRECINFO*, DWORD) \
    { \
        return vlio::WithClient(kind, client, FALSE, CopyIsNotProvided); \
    } \
    BOOL prefix##RenameFile(DWORD client, LPCSTR fileName, LPCSTR newName, DWORD, LPCSTR, tagRECINFO* out) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return c.RenameFile(fileName, newName, out); }); \
    } \
    BOOL prefix##DeleteFile(DWORD client, LPCSTR fileName, DWORD, LPCSTR) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.DeleteFile(fileName); }); \
    } \
    int prefix##OpenFile(DWORD client, LPCSTR fileName, DWORD flags, LPCSTR) \
    { \
        return vlio::WithClient(kind, client, -1, [&](vlio::Client& c) { return c.OpenFile(fileName, flags); }); \
    } \
    BOOL prefix##CloseFile(DWORD client, int handle) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.CloseFile(handle); }); \
    } \
    BOOL prefix##GetRecInfo(DWORD client, int handle, tagRECINFO* out) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.GetRecInfo(handle, out); }); \
    } \
    int prefix##CreateFile(DWORD client, LPCSTR fileName, DWORD flags, LPCSTR) \
    { \
        return vlio::WithClient(kind, client, -1, [&](vlio::Client& c) { return c.CreateFile(fileName, flags); }); \
    } \
    BOOL prefix##IsLFNSystem(DWORD client, LPCSTR path) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return IsLongNameSystem(c, path); }); \
    } \
    BOOL prefix##ReadFile(DWORD client, int handle, DWORD, LPCSTR, BYTE* record) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.ReadFile(handle, record); }); \
    } \
    BOOL prefix##LoadFile(DWORD client, int handle, DWORD, LPCSTR, BYTE* record) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.ReadFile(handle, record); }); \
    } \
    BOOL prefix##WriteFile(DWORD client, int handle, DWORD, LPCSTR, const BYTE* record) \
    { \
        return vlio::WithClient(kind, client, FALSE, [&](vlio::Client& c) { return c.WriteFile(handle, record); }); \
    } \
    BOOL prefix##GetSecInfo(DWORD client, int handle, DWORD, LPCSTR, BYTE* security) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return c.GetSecInfo(handle, security); }); \
    } \
    BOOL prefix##SetSecInfo(DWORD client, int handle, DWORD, LPCSTR, const BYTE* security) \
    { \
        return vlio::WithClient(kind, client, FALSE, \
                                [&](vlio::Client& c) { return c.SetSecInfo(handle, security); }); \
    }

extern "C" {

// With BeHost_ as prefix, FindFirst becomes BeHost_FindFirst. The prefix carries its own
// underscore, and it must differ from line to line, since C linkage has no overloading to tell two
// equal names apart. The prefix and the enumerator are paired by hand and need not be spelled
// alike, as OnlSvc_ shows. The kind also decides whose handles a family accepts: if
// Gateway_RegisterClient returned 3, Gateway_CloseFile finds client 3, while Callers_CloseFile
// with 3 gets FALSE and ERROR_INVALID_HANDLE, because FindClient compares the client's kind with
// the one written here.
VLIO_DEFINE_FAMILY(BeHost_, vlio::KindId::BeHost)
VLIO_DEFINE_FAMILY(CallHost_, vlio::KindId::CallHost)
VLIO_DEFINE_FAMILY(Callers_, vlio::KindId::Callers)
VLIO_DEFINE_FAMILY(Gateway_, vlio::KindId::Gateway)
VLIO_DEFINE_FAMILY(OnlSvc_, vlio::KindId::OnlineService)

BOOL Callers_BuildDBIndex(DWORD client)
{
    // The kind is written out here because this operation exists for one family, so a handle that
    // another family registered fails as unknown. The engine lock stays held until BuildLoginIndex
    // returns, and calls on other clients wait that long too. The index belongs to this one
    // client, as m_logins, and is gone once the client is unregistered.
    return vlio::WithClient(vlio::KindId::Callers, client, FALSE, [](vlio::Client& c) { return c.BuildLoginIndex(); });
}

// A FALSE reply covers both an unknown client and a failed lookup. An unknown handle has no client
// to record an error on, so WithClient sets only the thread's last error, and Callers_GetLastError
// with that handle answers ERROR_INVALID_HANDLE as its own failure reply.
BOOL Callers_GetDBNameFromLogin(DWORD client, LPCSTR login, LPSTR buffer, DWORD* size)
{
    // The client does the lookup while the lock is held, so another thread cannot rebuild the
    // index halfway through. The login, buffer and size reach it just as the caller passed them;
    // nothing here reads or changes them. If memory runs out on the way, WithClient records that
    // on the client and replies FALSE.
    return vlio::WithClient(vlio::KindId::Callers, client, FALSE,
                            [&](vlio::Client& c) { return c.FileNameOfLogin(login, buffer, size); });
}

} // extern "C"
