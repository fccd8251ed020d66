// The manager of the item files of one kind: one engine client, one item object per open
// file, and the open, read, load, save and close steps with a full undo when a step fails.
#pragma once

#include "afx/afx.h"
#include "vlio/vlio.h"

class CSerialObject;

class CAbsSerializedObjectMgr {
public:
    // The numbers are part of the interface: containers and sheets pass them as such.
    enum AccessMode {
        AccessRead = 1,   // read, the file stays open
        AccessEdit = 2,   // read for editing, the file stays open; every create uses it
        AccessLoad = 3,   // loaded, the file is closed at once
    };

    virtual ~CAbsSerializedObjectMgr();

    virtual int ConnectToIOEngine(const char* directory, DWORD flags) = 0;
    virtual int DisconnectFromIOEngine() = 0;
    virtual HWND SetPromptParent(HWND hwnd) = 0;
    virtual HWND GetPromptParent() = 0;
    virtual BOOL GetSecPrompt() = 0;
    virtual BOOL SetSecPrompt(BOOL value) = 0;
    virtual BOOL GetErrorMsgs() = 0;
    virtual BOOL SetErrorMsgs(BOOL value) = 0;
    virtual BOOL GetAutoRename() = 0;
    virtual BOOL SetAutoRename(BOOL value) = 0;
    virtual DWORD GetLastError() = 0;
    virtual BOOL SetDirectory(const char* directory) = 0;
    virtual BOOL GetDirectory(char* buffer, DWORD* size) = 0;
    virtual BOOL GetTemplateFileName(char* buffer, DWORD* size) = 0;
    virtual BOOL FindFirst(const char* pattern, DWORD flags, const char* extra, tagRECINFO* out) = 0;
    virtual BOOL FindNext(DWORD flags, const char* extra, tagRECINFO* out) = 0;
    virtual BOOL CloneFile(const char* sourceFile, DWORD flags, const char* extra, tagRECINFO* out) = 0;
    virtual BOOL CopyFile(const char* sourceFile, const char* destination, DWORD flags,
                          const char* extra, tagRECINFO* out, DWORD reserved) = 0;
    virtual BOOL RenameFile(const char* fileName, const char* newName, DWORD flags, const char* extra,
                            tagRECINFO* out) = 0;
    virtual BOOL DeleteFile(const char* fileName, DWORD flags, const char* extra) = 0;

    virtual CSerialObject* OpenFirstObject(const char* pattern, AccessMode mode, DWORD flags,
                                           const char* extra);
    virtual CSerialObject* OpenNextObject(AccessMode mode, DWORD flags, const char* extra);
    virtual CSerialObject* OpenObject(const char* fileName, AccessMode mode, DWORD flags,
                                      const char* extra);
    virtual CSerialObject* OpenTemplateObject(AccessMode mode, DWORD flags, const char* extra);
    virtual CSerialObject* CreateObject(const char* fileName, DWORD flags, const char* extra);
    // The item lives on, detached, and belongs to the caller; its own Close deletes it.
    virtual void ReleaseObject(CSerialObject* item);
    virtual BOOL IsLFNSystem(const char* path) = 0;
    virtual BOOL OnLFNSystem(CSerialObject* item);
    virtual BOOL SaveObject(CSerialObject* item, DWORD flags, const char* extra);
    virtual BOOL ReadObject(CSerialObject* item, DWORD flags, const char* extra);
    virtual BOOL LoadObject(CSerialObject* item, DWORD flags, const char* extra);
    virtual BOOL SetSecInfo(BYTE* securityRecord, int handle, DWORD flags, const char* extra) = 0;
    virtual BOOL GetSecInfo(BYTE* securityRecord, int handle, DWORD flags, const char* extra) = 0;
    // Closes the file and deletes the item.
    virtual void CloseObject(CSerialObject* item);
    virtual void CloseAllObjects();
    virtual int OpenFile(const char* fileName, DWORD flags, const char* extra) = 0;
    virtual int CloseFile(int handle) = 0;
    virtual BOOL GetRecInfo(int handle, tagRECINFO* out) = 0;
    virtual int CreateFile(const char* fileName, DWORD flags, const char* extra) = 0;
    virtual BOOL WriteFile(CSerialObject* item, int handle, DWORD flags, const char* extra) = 0;
    virtual BOOL ReadFile(CSerialObject* item, int handle, DWORD flags, const char* extra) = 0;
    virtual BOOL LoadFile(CSerialObject* item, int handle, DWORD flags, const char* extra) = 0;
    virtual void DestroyObject(CSerialObject* item) = 0;
    virtual CSerialObject* NewObject() = 0;

    BOOL GetObjectInfo(const CSerialObject* item, tagRECINFO* out) const;
    static DWORD AccessModeFlags(AccessMode mode);
    BOOL AddOpenObject(CSerialObject* item, int handle, AccessMode mode, DWORD flags,
                       const tagRECINFO* recordInfo);
    BOOL RemoveOpenObject(CSerialObject* item);

    // Managers come from the framework's allocator, so running out of memory surfaces as a
    // CMemoryException.
    static void* operator new(size_t size);
    static void operator delete(void* p) noexcept;

protected:
    CAbsSerializedObjectMgr();
    CAbsSerializedObjectMgr(const CAbsSerializedObjectMgr&) = delete;
    CAbsSerializedObjectMgr& operator=(const CAbsSerializedObjectMgr&) = delete;

    DWORD m_hClient;  // the engine client; 0 = not connected

private:
    friend class CSerialObject;

    // One open item; owned by the map.
    struct tagOPENOBJINFO {
        int handle = -1;  // -1: the file is not open (a loaded item)
        CSerialObject* item = nullptr;
        tagRECINFO recordInfo{};
        DWORD flags = 0;  // the caller's flags, without the access-mode bits
        AccessMode mode = AccessLoad;
    };

    tagOPENOBJINFO* Lookup(const CSerialObject* item) const;
    // The steps after the file was opened or made: record info, item, map entry, read or load.
    // A failure undoes them all; a file made here is deleted again.
    CSerialObject* OpenOnHandle(int handle, AccessMode mode, DWORD flags, const char* extra, BOOL madeHere);
    void UndoOpen(CSerialObject* item, int handle, const char* halfMadeFile);
    // Closes the item's file when it is open and forgets the item; the item object lives on.
    void EndOpen(CSerialObject* item);
    // Opens the files FindFirst or FindNext report until one opens; a file that cannot be
    // opened is skipped, so one damaged file does not hide the rest of the list.
    CSerialObject* OpenFound(BOOL found, tagRECINFO& recordInfo, AccessMode mode, DWORD flags,
                             const char* extra);
    // Runs the security step shared by read and load, then the kind step given.
    BOOL ReadWith(CSerialObject* item, DWORD flags, const char* extra,
                  BOOL (CAbsSerializedObjectMgr::*kindStep)(CSerialObject*, int, DWORD, const char*));

    CMapPtrToPtr m_openObjects;  // CSerialObject* -> tagOPENOBJINFO*
};
