// The object managers of the five item kinds with item files. Each calls one family of the
// item-file engine; they differ only in that family and in the item class they make.
#pragma once

#include "AbsSerializedObjectMgr.h"
#include "ItemEngine.h"
#include "ItemObjects.h"

// The engine operations shared by every kind, on the client handle this manager holds.
class CKindObjectMgr : public CAbsSerializedObjectMgr {
public:
    // Closes every item still open, then unregisters the client.
    ~CKindObjectMgr() override;

    int ConnectToIOEngine(const char* directory, DWORD flags) override;
    int DisconnectFromIOEngine() override;
    HWND SetPromptParent(HWND hwnd) override;
    HWND GetPromptParent() override;
    BOOL GetSecPrompt() override;
    BOOL SetSecPrompt(BOOL value) override;
    BOOL GetErrorMsgs() override;
    BOOL SetErrorMsgs(BOOL value) override;
    BOOL GetAutoRename() override;
    BOOL SetAutoRename(BOOL value) override;
    DWORD GetLastError() override;
    BOOL SetDirectory(const char* directory) override;
    BOOL GetDirectory(char* buffer, DWORD* size) override;
    BOOL GetTemplateFileName(char* buffer, DWORD* size) override;
    BOOL FindFirst(const char* pattern, DWORD flags, const char* extra, tagRECINFO* out) override;
    BOOL FindNext(DWORD flags, const char* extra, tagRECINFO* out) override;
    BOOL CloneFile(const char* sourceFile, DWORD flags, const char* extra, tagRECINFO* out) override;
    BOOL CopyFile(const char* sourceFile, const char* destination, DWORD flags, const char* extra,
                  tagRECINFO* out, DWORD reserved) override;
    BOOL RenameFile(const char* fileName, const char* newName, DWORD flags, const char* extra,
                    tagRECINFO* out) override;
    BOOL DeleteFile(const char* fileName, DWORD flags, const char* extra) override;
    BOOL IsLFNSystem(const char* path) override;
    BOOL SetSecInfo(BYTE* securityRecord, int handle, DWORD flags, const char* extra) override;
    BOOL GetSecInfo(BYTE* securityRecord, int handle, DWORD flags, const char* extra) override;
    int OpenFile(const char* fileName, DWORD flags, const char* extra) override;
    int CloseFile(int handle) override;
    BOOL GetRecInfo(int handle, tagRECINFO* out) override;
    int CreateFile(const char* fileName, DWORD flags, const char* extra) override;
    // Writes the kind record only when the item is modified; a failed write keeps it modified.
    BOOL WriteFile(CSerialObject* item, int handle, DWORD flags, const char* extra) override;
    BOOL ReadFile(CSerialObject* item, int handle, DWORD flags, const char* extra) override;
    BOOL LoadFile(CSerialObject* item, int handle, DWORD flags, const char* extra) override;
    void DestroyObject(CSerialObject* item) override;

    // The engine family called from now on; tests hand in one that fails where they choose.
    void UseEngine(const ITEMENGINE& engine) { m_pEngine = &engine; }

protected:
    explicit CKindObjectMgr(const ITEMENGINE& engine);

    struct KindData {
        CDataManager* manager = nullptr;  // the item's own CDataManager, whose bit is the item's
        BYTE* record = nullptr;
    };

private:
    // Empty for an item of another kind.
    virtual KindData KindDataOf(CSerialObject* item) = 0;
    BOOL FillKindRecord(CSerialObject* item, int handle, DWORD flags, const char* extra,
                        BOOL (*engineRead)(DWORD, int, DWORD, const char*, BYTE*));

    const ITEMENGINE* m_pEngine;
};

// A kind manager that makes items of class TItem.
template <class TItem>
class CItemObjectMgr : public CKindObjectMgr {
public:
    CSerialObject* NewObject() override
    {
        TRY
        {
            return new TItem(this);
        }
        CATCH(CMemoryException, e)
        {
            return nullptr;
        }
        END_CATCH
    }

protected:
    explicit CItemObjectMgr(const ITEMENGINE& engine) : CKindObjectMgr(engine) {}

private:
    KindData KindDataOf(CSerialObject* item) override
    {
        TItem* kindItem = dynamic_cast<TItem*>(item);
        if (!kindItem)
            return {};
        return {static_cast<CDataManager*>(kindItem), kindItem->KindRecord()};
    }
};

class CBeHostObjectMgr : public CItemObjectMgr<CBeHost> {
public:
    CBeHostObjectMgr() : CItemObjectMgr(g_beHostEngine) {}
};

class CCallerObjectMgr : public CItemObjectMgr<CCaller> {
public:
    CCallerObjectMgr() : CItemObjectMgr(g_callersEngine) {}

    // The caller account with that log-in name, opened in `mode`, when the password matches
    // it; NULL otherwise (a wrong password also sets ERROR_ACCESS_DENIED).
    CCaller* AuthenticateUser(const char* login, const char* password, BOOL caseSensitive, AccessMode mode,
                              DWORD flags, const char* extra);
};

class CCallHostObjectMgr : public CItemObjectMgr<CCallHost> {
public:
    CCallHostObjectMgr() : CItemObjectMgr(g_callHostEngine) {}
};

class CGatewayObjectMgr : public CItemObjectMgr<CGateway> {
public:
    CGatewayObjectMgr() : CItemObjectMgr(g_gatewayEngine) {}
};

class COnlineServiceObjectMgr : public CItemObjectMgr<COnlineService> {
public:
    COnlineServiceObjectMgr() : CItemObjectMgr(g_onlineServiceEngine) {}
};
