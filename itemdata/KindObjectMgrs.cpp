/*
 * Runs the file operations of one item kind through an engine table and keeps item objects in step
 * with their files. A manager connects first, and the client value it gets goes into its later
 * engine calls until it disconnects. Reading fills an item's kind record and clears its modified
 * state; writing sends the record only when that state is set. The caller login builds on this: it
 * finds the file by login name, opens it as an object and checks the password there.
 */
#include "KindObjectMgrs.h"


// Only the address is kept, so the table must outlive the manager, as the global tables do.
CKindObjectMgr::CKindObjectMgr(const ITEMENGINE& engine) : m_pEngine(&engine) {}

CKindObjectMgr::~CKindObjectMgr()
{
    // Objects are closed while the client is still registered, because closing goes through the
    // engine.
    CloseAllObjects();
    DisconnectFromIOEngine();
}

int CKindObjectMgr::ConnectToIOEngine(const char* directory, DWORD flags)
{
    // A second connect is refused and keeps the present client. Its 0 looks the same as a
    // registration that returned 0.
    if (m_hClient)
        return 0;
    m_hClient = m_pEngine->RegisterClient(directory, flags);
    return static_cast<int>(m_hClient);
}

int CKindObjectMgr::DisconnectFromIOEngine()
{
    if (m_hClient) {
        m_pEngine->UnregisterClient(m_hClient);
        // Zeroing the client makes a repeated call harmless and lets ConnectToIOEngine register
        // again.
        m_hClient = 0;
    }
    return 1;
}

HWND CKindObjectMgr::SetPromptParent(HWND hwnd) { return m_pEngine->SetPromptParent(m_hClient, hwnd); }
HWND CKindObjectMgr::GetPromptParent() { return m_pEngine->GetPromptParent(m_hClient); }
BOOL CKindObjectMgr::GetSecPrompt() { return m_pEngine->GetSecPrompt(m_hClient); }
BOOL CKindObjectMgr::SetSecPrompt(BOOL value) { return m_pEngine->SetSecPrompt(m_hClient, value); }
BOOL CKindObjectMgr::GetErrorMsgs() { return m_pEngine->GetErrorMsgs(m_hClient); }
BOOL CKindObjectMgr::SetErrorMsgs(BOOL value) { return m_pEngine->SetErrorMsgs(m_hClient, value); }
BOOL CKindObjectMgr::GetAutoRename() { return m_pEngine->GetAutoRename(m_hClient); }
BOOL CKindObjectMgr::SetAutoRename(BOOL value) { return m_pEngine->SetAutoRename(m_hClient, value); }
DWORD CKindObjectMgr::GetLastError() { return m_pEngine->GetLastError(m_hClient); }
BOOL CKindObjectMgr::SetDirectory(const char* directory) { return m_pEngine->SetDirectory(m_hClient, directory); }

BOOL CKindObjectMgr::GetDirectory(char* buffer, DWORD* size)
{
    return m_pEngine->GetDirectory(m_hClient, buffer, size);
}

BOOL CKindObjectMgr::GetTemplateFileName(char* buffer, DWORD* size)
{
    return m_pEngine->GetTemplateFileName(m_hClient, buffer, size);
}

BOOL CKindObjectMgr::FindFirst(const char* pattern, DWORD flags, const char* extra, tagRECINFO* out)
{
    return m_pEngine->FindFirst(m_hClient, pattern, flags, extra, out);
}

BOOL CKindObjectMgr::FindNext(DWORD flags, const char* extra, tagRECINFO* out)
{
    return m_pEngine->FindNext(m_hClient, flags, extra, out);
}

BOOL CKindObjectMgr::CloneFile(const char* sourceFile, DWORD flags, const char* extra, tagRECINFO* out)
{
    return m_pEngine->CloneFile(m_hClient, sourceFile, flags, extra, out);
}

BOOL CKindObjectMgr::CopyFile(const char* sourceFile, const char* destination, DWORD flags, const char* extra,
                              tagRECINFO* out, DWORD reserved)
{
    return m_pEngine->CopyFile(m_hClient, sourceFile, destination, flags, extra, out, reserved);
}

BOOL CKindObjectMgr::RenameFile(const char* fileName, const char* newName, DWORD flags, const char* extra,
                                tagRECINFO* out)
{
    return m_pEngine->RenameFile(m_hClient, fileName, newName, flags, extra, out);
}

BOOL CKindObjectMgr::DeleteFile(const char* fileName, DWORD flags, const char* extra)
{
    return m_pEngine->DeleteFile(m_hClient, fileName, flags, extra);
}

BOOL CKindObjectMgr::IsLFNSystem(const char* path) { return m_pEngine->IsLFNSystem(m_hClient, path); }

BOOL CKindObjectMgr::SetSecInfo(BYTE* securityRecord, int handle, DWORD flags, const char* extra)
{
    // The engine takes the record last, while this method takes it first.
    return m_pEngine->SetSecInfo(m_hClient, handle, flags, extra, securityRecord);
}

BOOL CKindObjectMgr::GetSecInfo(BYTE* securityRecord, int handle, DWORD flags, const char* extra)
{
    return m_pEngine->GetSecInfo(m_hClient, handle, flags, extra, securityRecord);
}

int CKindObjectMgr::OpenFile(const char* fileName, DWORD flags, const char* extra)
{
    return m_pEngine->OpenFile(m_hClient, fileName, flags, extra);
}

int CKindObjectMgr::CloseFile(int handle)
{
    // The engine's result is not passed on; callers get 1 in either case.
    m_pEngine->CloseFile(m_hClient, handle);
    return 1;
}

BOOL CKindObjectMgr::GetRecInfo(int handle, tagRECINFO* out) { return m_pEngine->GetRecInfo(m_hClient, handle, out); }

int CKindObjectMgr::CreateFile(const char* fileName, DWORD flags, const char* extra)
{
    return m_pEngine->CreateFile(m_hClient, fileName, flags, extra);
}

BOOL CKindObjectMgr::WriteFile(CSerialObject* item, int handle, DWORD flags, const char* extra)
{
    KindData kind = KindDataOf(item);
    if (!kind.manager)
        return FALSE;
    // An unmodified record counts as written: TRUE comes back without an engine call.
    if (!kind.manager->IsModified())
        return TRUE;
    // On failure the modified state stays set, so a later WriteFile tries again.
    if (!m_pEngine->WriteFile(m_hClient, handle, flags, extra, kind.record))
        return FALSE;
    kind.manager->SetModified(FALSE);
    return TRUE;
}

// Shared by ReadFile and LoadFile, which differ only in the engine function they hand in. That
// function gets the item's own record as its buffer.
BOOL CKindObjectMgr::FillKindRecord(CSerialObject* item, int handle, DWORD flags, const char* extra,
                                    BOOL (*engineRead)(DWORD, int, DWORD, const char*, BYTE*))
{
    KindData kind = KindDataOf(item);
    if (!kind.manager || !engineRead(m_hClient, handle, flags, extra, kind.record))
        return FALSE;
    // The record now holds what was read, so a mark left from earlier edits would make the next
    // WriteFile write without need.
    kind.manager->SetModified(FALSE);
    return TRUE;
}

BOOL CKindObjectMgr::ReadFile(CSerialObject* item, int handle, DWORD flags, const char* extra)
{
    return FillKindRecord(item, handle, flags, extra, m_pEngine->ReadFile);
}

BOOL CKindObjectMgr::LoadFile(CSerialObject* item, int handle, DWORD flags, const char* extra)
{
    return FillKindRecord(item, handle, flags, extra, m_pEngine->LoadFile);
}

void CKindObjectMgr::DestroyObject(CSerialObject* item)
{
    delete item;
}

// Returns the open caller object when login and password match, otherwise NULL. The index is built
// before the lookup that turns the login into a file name.
CCaller* CCallerObjectMgr::AuthenticateUser(const char* login, const char* password, BOOL caseSensitive,
                                            AccessMode mode, DWORD flags, const char* extra)
{
    if (!login || !*login || !Callers_BuildDBIndex(m_hClient))
        return nullptr;
    char fileName[VLIO_LOGIN_FILE_NAME_SIZE] = {};
    DWORD size = sizeof(fileName);
    if (!Callers_GetDBNameFromLogin(m_hClient, login, fileName, &size))
        return nullptr;
    // Guarantees an end to the name even if the lookup filled the whole buffer.
    fileName[sizeof(fileName) - 1] = '\0';
    CSerialObject* item = OpenObject(fileName, mode, flags, extra);
    CCaller* caller = dynamic_cast<CCaller*>(item);
    if (caller && caller->CheckPassword(password, caseSensitive))
        return caller;
    // An item is present here when the password is wrong or the object is not a CCaller; a failed
    // open leaves nothing to close.
    if (item) {
        // Closing goes through the engine; the refusal's error code is what the caller reads.
        DWORD error = ::GetLastError();
        item->Close();
        ::SetLastError(error);
    }
    return nullptr;
}
