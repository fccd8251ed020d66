/*
 * Opens, creates, loads, saves and closes item files, with a map record tying each registered item
 * object to its engine handle, record info, flags and mode. Opening and creating both obtain a
 * handle first and then meet in OpenOnHandle, which registers the item before reading it, because
 * the read steps find the handle through the map. A failure there runs UndoOpen. Closing goes
 * through EndOpen, which closes the handle and drops the record, and then DestroyObject. The
 * engine calls and the making of items are virtual calls answered by the derived manager.
 */
#include "AbsSerializedObjectMgr.h"

#include "SerialObject.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr UINT kOpenMapHashSize = 17;
constexpr int kOpenMapBlockSize = 10;
// Added to the caller's flags when the security record is read.
constexpr DWORD kReadSecurityFlag = 0x02;
// The same bits as the AccessEdit row below, since CreateObject registers the new item in that
// mode.
constexpr DWORD kCreateFlags = 0x1C;
// Removes a half-made file after a failed create.
constexpr DWORD kDeleteHalfMadeFlags = 0x02;

struct AccessModeRow {
    CAbsSerializedObjectMgr::AccessMode mode;
    DWORD flags;
};
// Load opens with the same bits as read and differs only in what OpenOnHandle does afterwards;
// edit adds 0x08 to them (0x14 | 0x08 = 0x1C).
constexpr AccessModeRow kAccessModeFlags[] = {
    {CAbsSerializedObjectMgr::AccessRead, 0x14},
    {CAbsSerializedObjectMgr::AccessEdit, 0x1C},
    {CAbsSerializedObjectMgr::AccessLoad, 0x14},
};

} // namespace

CAbsSerializedObjectMgr::CAbsSerializedObjectMgr() : m_hClient(0), m_openObjects(kOpenMapBlockSize)
{
    // FALSE puts off allocating the 17 buckets until the first insert.
    m_openObjects.InitHashTable(kOpenMapHashSize, FALSE);
}

CAbsSerializedObjectMgr::~CAbsSerializedObjectMgr()
{
    // The kind destructor has closed every item; what is left are records only.
    POSITION pos = m_openObjects.GetStartPosition();
    // CloseFile and DestroyObject are pure virtual at this level and the derived part is already
    // gone, so a derived destructor has to call CloseAllObjects itself. This loop can only free
    // memory.
    while (pos) {
        void* key;
        void* value;
        m_openObjects.GetNextAssoc(pos, key, value);
        AfxFree(value);
    }
    m_openObjects.RemoveAll();
}

void* CAbsSerializedObjectMgr::operator new(size_t size)
{
    return AfxAllocate(size);
}

void CAbsSerializedObjectMgr::operator delete(void* p) noexcept
{
    AfxFree(p);
}

// A mode without a row gives 0, so OpenObject would then pass on the caller's flags alone.
DWORD CAbsSerializedObjectMgr::AccessModeFlags(AccessMode mode)
{
    for (const AccessModeRow& row : kAccessModeFlags)
        if (row.mode == mode)
            return row.flags;
    return 0;
}

// Doubles as the test that an item is registered with this manager: NULL and unknown items give
// null. Only the pointer value is compared; the item itself is not touched.
CAbsSerializedObjectMgr::tagOPENOBJINFO* CAbsSerializedObjectMgr::Lookup(const CSerialObject* item) const
{
    void* value = nullptr;
    if (!item || !m_openObjects.Lookup(const_cast<CSerialObject*>(item), value))
        return nullptr;
    return static_cast<tagOPENOBJINFO*>(value);
}

BOOL CAbsSerializedObjectMgr::GetObjectInfo(const CSerialObject* item, tagRECINFO* out) const
{
    const tagOPENOBJINFO* info = Lookup(item);
    if (!info || !out)
        return FALSE;
    *out = info->recordInfo;
    return TRUE;
}

// Refuses an item that is already registered, so one item cannot hold two handles. To change the
// handle of an item, remove its record first, as OpenOnHandle does after a load.
BOOL CAbsSerializedObjectMgr::AddOpenObject(CSerialObject* item, int handle, AccessMode mode, DWORD flags,
                                            const tagRECINFO* recordInfo)
{
    if (!item || Lookup(item))
        return FALSE;
    tagOPENOBJINFO* info = nullptr;
    TRY
    {
        info = new (AfxAllocate(sizeof(tagOPENOBJINFO))) tagOPENOBJINFO;
        info->handle = handle;
        info->item = item;
        if (recordInfo)
            info->recordInfo = *recordInfo;
        info->flags = flags;
        info->mode = mode;
        m_openObjects.SetAt(item, info);
    }
    CATCH(CMemoryException, e)
    {
        // SetAt is the last step in the block, so when it runs out of memory the map does not hold
        // the item and only the record has to be freed.
        AfxFree(info);
        return FALSE;
    }
    END_CATCH
    return TRUE;
}

// Forgets the record only. The handle stays open and the item stays alive, so a caller that still
// needs the handle must have taken it beforehand.
BOOL CAbsSerializedObjectMgr::RemoveOpenObject(CSerialObject* item)
{
    tagOPENOBJINFO* info = Lookup(item);
    if (!info)
        return FALSE;
    m_openObjects.RemoveKey(item);
    // The record is freed without a destructor call, so tagOPENOBJINFO must not gain members that
    // own memory.
    AfxFree(info);
    return TRUE;
}

CSerialObject* CAbsSerializedObjectMgr::OpenObject(const char* fileName, AccessMode mode, DWORD flags,
                                                   const char* extra)
{
    // The mode bits go to OpenFile alone; the record and the read steps get the caller's flags.
    // With AccessEdit and flags 0x02 the file is opened with 0x1E, while the record keeps 0x02.
    int handle = OpenFile(fileName, flags | AccessModeFlags(mode), extra);
    return handle == -1 ? nullptr : OpenOnHandle(handle, mode, flags, extra, FALSE);
}

CSerialObject* CAbsSerializedObjectMgr::CreateObject(const char* fileName, DWORD flags, const char* extra)
{
    int handle = CreateFile(fileName, flags | kCreateFlags, extra);
    return handle == -1 ? nullptr : OpenOnHandle(handle, AccessEdit, flags, extra, TRUE);
}

CSerialObject* CAbsSerializedObjectMgr::OpenOnHandle(int handle, AccessMode mode, DWORD flags, const char* extra,
                                                     BOOL madeHere)
{
    tagRECINFO recordInfo{};
    BOOL haveInfo = FALSE;
    CSerialObject* item = nullptr;
    BOOL opened = FALSE;
    try {
        haveInfo = GetRecInfo(handle, &recordInfo);
        // The order matters: the record info is copied into the map entry, and the entry must
        // exist before ReadObject or LoadObject runs, as both look the handle up there.
        opened = haveInfo && (item = NewObject()) != nullptr &&
                 AddOpenObject(item, handle, mode, flags, &recordInfo);
        if (opened && mode == AccessLoad) {
            opened = LoadObject(item, flags, extra);
            if (opened) {
                // A loaded item keeps no file open.
                CloseFile(handle);
                // Marks the handle as gone at once, so that a failure in the registration below
                // does not make UndoOpen close it a second time.
                handle = -1;
                RemoveOpenObject(item);
                opened = AddOpenObject(item, -1, mode, flags, &recordInfo);
            }
        } else if (opened) {
            opened = ReadObject(item, flags, extra);
        }
    } catch (...) {
        // The file to delete is named by the engine's record info, not by the caller's argument,
        // so a name is passed only when the file was created here and GetRecInfo succeeded. The
        // exception goes on to the caller after the undo.
        UndoOpen(item, handle, madeHere && haveInfo ? recordInfo.szFileName : nullptr);
        throw;
    }
    if (!opened) {
        UndoOpen(item, handle, madeHere && haveInfo ? recordInfo.szFileName : nullptr);
        return nullptr;
    }
    return item;
}

// Copes with each stage a failed open can reach: no item yet, an item not yet registered
// (RemoveOpenObject then does nothing), or a handle already closed. A created file is closed
// before it is deleted.
void CAbsSerializedObjectMgr::UndoOpen(CSerialObject* item, int handle, const char* halfMadeFile)
{
    if (item) {
        RemoveOpenObject(item);
        DestroyObject(item);
    }
    if (handle != -1) {
        CloseFile(handle);
        if (halfMadeFile)
            DeleteFile(halfMadeFile, kDeleteHalfMadeFlags, nullptr);
    }
}

CSerialObject* CAbsSerializedObjectMgr::OpenTemplateObject(AccessMode mode, DWORD flags, const char* extra)
{
    DWORD size = 0;
    // The first call passes no buffer and only asks for the size; the second one fetches the name.
    GetTemplateFileName(nullptr, &size);
    // The buffer holds one more byte than reported, so the name is terminated whatever the
    // engine counts.
    if (size == 0 || size >= INT_MAX)
        return nullptr;
    // For a reported size of 12 the buffer has 13 bytes and index 12 is set to zero before
    // ReleaseBuffer measures the text. The INT_MAX test above keeps size + 1 within the int that
    // GetBuffer takes.
    CString name;
    TRY
    {
        char* buffer = name.GetBuffer(static_cast<int>(size) + 1);
        std::memset(buffer, 0, size + 1);
        DWORD capacity = size + 1;
        BOOL filled = GetTemplateFileName(buffer, &capacity);
        buffer[size] = '\0';
        name.ReleaseBuffer();
        if (!filled)
            name.Empty();
    }
    CATCH(CMemoryException, e)
    {
        // Running out of memory ends like a failed fetch, with an empty name, which the test below
        // turns into a null result.
        name.Empty();
    }
    END_CATCH
    if (name.IsEmpty())
        return nullptr;
    return OpenObject(name, mode, flags, extra);
}

CSerialObject* CAbsSerializedObjectMgr::OpenFound(BOOL found, tagRECINFO& recordInfo, AccessMode mode,
                                                  DWORD flags, const char* extra)
{
    // The search advances only after a failed open, so OpenNextObject carries on behind the file
    // that was returned. With files a, b and c, where b does not open, OpenFirstObject gives a and
    // OpenNextObject gives c. Null means the search ended without another item.
    for (; found; found = FindNext(flags, extra, &recordInfo)) {
        if (CSerialObject* item = OpenObject(recordInfo.szFileName, mode, flags, extra))
            return item;
    }
    return nullptr;
}

CSerialObject* CAbsSerializedObjectMgr::OpenFirstObject(const char* pattern, AccessMode mode, DWORD flags,
                                                        const char* extra)
{
    tagRECINFO recordInfo{};
    return OpenFound(FindFirst(pattern, flags, extra, &recordInfo), recordInfo, mode, flags, extra);
}

CSerialObject* CAbsSerializedObjectMgr::OpenNextObject(AccessMode mode, DWORD flags, const char* extra)
{
    tagRECINFO recordInfo{};
    return OpenFound(FindNext(flags, extra, &recordInfo), recordInfo, mode, flags, extra);
}

void CAbsSerializedObjectMgr::EndOpen(CSerialObject* item)
{
    tagOPENOBJINFO* info = Lookup(item);
    if (!info)
        return;
    // A loaded item has handle -1, its file having been closed in OpenOnHandle. The handle must be
    // used before the next step, which frees info.
    if (info->handle != -1)
        CloseFile(info->handle);
    RemoveOpenObject(item);
}

void CAbsSerializedObjectMgr::ReleaseObject(CSerialObject* item)
{
    // Detach keeps the item's copies of its record info and LFN flag, then ends the open.
    if (Lookup(item))
        item->Detach();
}

void CAbsSerializedObjectMgr::CloseObject(CSerialObject* item)
{
    // Keeps an item that was released, already closed or opened by another manager from being
    // destroyed here.
    if (!Lookup(item))
        return;
    EndOpen(item);
    DestroyObject(item);
}

void CAbsSerializedObjectMgr::CloseAllObjects()
{
    POSITION pos = m_openObjects.GetStartPosition();
    while (pos) {
        void* key;
        void* value;
        // The walk has moved on before the entry is removed.
        m_openObjects.GetNextAssoc(pos, key, value);
        CloseObject(static_cast<tagOPENOBJINFO*>(value)->item);
    }
}

BOOL CAbsSerializedObjectMgr::OnLFNSystem(CSerialObject* item)
{
    const tagOPENOBJINFO* info = Lookup(item);
    // Uses the file name kept in the record, so a loaded item gets an answer too, although its
    // file is closed.
    return info ? IsLFNSystem(info->recordInfo.szFileName) : FALSE;
}

BOOL CAbsSerializedObjectMgr::SaveObject(CSerialObject* item, DWORD flags, const char* extra)
{
    const tagOPENOBJINFO* info = Lookup(item);
    // A loaded item has no file of its own to write to.
    if (!info || info->handle == -1)
        return FALSE;
    CSecurityAttributesMgr& security = item->SecurityMgr();
    // Security goes first and only when changed. If writing it fails, the mark stays set, the item
    // data is not written, and a later save tries both again.
    if (security.IsModified() && !SetSecInfo(item->SecurityRecord(), info->handle, flags, extra))
        return FALSE;
    security.SetModified(FALSE);
    return WriteFile(item, info->handle, flags, extra);
}

BOOL CAbsSerializedObjectMgr::ReadWith(CSerialObject* item, DWORD flags, const char* extra,
                                       BOOL (CAbsSerializedObjectMgr::*kindStep)(CSerialObject*, int, DWORD,
                                                                                 const char*))
{
    const tagOPENOBJINFO* info = Lookup(item);
    // The security record has to be in place before the kind step runs; if it cannot be read, the
    // kind step is skipped.
    if (!info || !GetSecInfo(item->SecurityRecord(), info->handle, flags | kReadSecurityFlag, extra))
        return FALSE;
    // The record now equals the file, so the next save need not write it back.
    item->SecurityMgr().SetModified(FALSE);
    // The pointers given name this class's pure virtual functions, but the call dispatches
    // virtually and reaches the derived manager's ReadFile or LoadFile.
    return (this->*kindStep)(item, info->handle, flags, extra);
}

BOOL CAbsSerializedObjectMgr::ReadObject(CSerialObject* item, DWORD flags, const char* extra)
{
    return ReadWith(item, flags, extra, &CAbsSerializedObjectMgr::ReadFile);
}

BOOL CAbsSerializedObjectMgr::LoadObject(CSerialObject* item, DWORD flags, const char* extra)
{
    return ReadWith(item, flags, extra, &CAbsSerializedObjectMgr::LoadFile);
}
