/*
 * Edits CONNECT_INFO device entries in place, singly or as an array, and finds entries to use.
 * Searches build on Find: FindFree repeats it until a match is not in use and can then fall back
 * on FindAnyFree, which prefers an empty entry. CopyInfosInUse packs the devices in use to the
 * front of an array and clears the mark on the rest.
 */
#include "ConnectInfoMgr.h"

#include <cstring>

CConnectInfoBaseMgr::CConnectInfoBaseMgr(BYTE* deviceBlock, BOOL)
    : CDialOptionsMgr(BlockAt(deviceBlock, kDevDialOptions), FALSE),
      CDeviceParamsMgr(BlockAt(deviceBlock, kDevDeviceParams), FALSE),
      m_pDeviceBlock(deviceBlock)
{
}

CConnectInfoBaseMgr::~CConnectInfoBaseMgr() = default;

CConnectInfoMgr::CConnectInfoMgr(CONNECT_INFO* info, BOOL)
    : CConnectInfoBaseMgr(info == NULL ? NULL : info->deviceBlock, FALSE), m_pInfo(info)
{
}

CConnectInfoMgr::~CConnectInfoMgr() = default;

CConnectInfoMgr& CConnectInfoMgr::operator=(const CConnectInfoMgr& other)
{
    // Copying a record onto itself is skipped and does not mark it as modified.
    if (m_pInfo == NULL || other.m_pInfo == NULL || m_pInfo == other.m_pInfo)
        return *this;
    // Copies the whole record, including type, number and in-use flag. The manager keeps its own
    // record pointer.
    std::memmove(m_pInfo, other.m_pInfo, sizeof(CONNECT_INFO));
    SetModified(TRUE);
    return *this;
}

int CConnectInfoMgr::SetDeviceType(BYTE type)
{
    if (m_pInfo == NULL || type > kMaxDeviceType)
        return 0;
    // Settings of the old type mean nothing to the new one, so a change of type clears the block,
    // and serial then gets its defaults. Setting the same type again keeps the settings.
    if (type != m_pInfo->bDeviceType) {
        std::memset(m_pInfo->deviceBlock, 0, sizeof(m_pInfo->deviceBlock));
        if (type == DEVICE_TYPE_SERIAL) {
            SetModified(TRUE);
            m_pInfo->deviceBlock[kDevSerialSetting6] = kSerialDefaultSetting6;
            SetValueD(kSerialDefaultD);
            SetValueB(kSerialDefaultB);
            SetValueC(kSerialDefaultC);
            SetValueA(kSerialDefaultA);
        }
    }
    m_pInfo->bDeviceType = type;
    SetModified(TRUE);
    return 1;
}

int CConnectInfoMgr::SetDeviceNum(BYTE number)
{
    if (m_pInfo == NULL)
        return 0;
    // The limit depends on the type already in the record, so set the type before the number when
    // both change.
    if (m_pInfo->bDeviceType != DEVICE_TYPE_TAPI && number > kMaxDeviceNum)
        return 0;
    m_pInfo->bDeviceNum = number;
    SetModified(TRUE);
    return 1;
}

void CConnectInfoMgr::SetInUse(BOOL inUse)
{
    if (m_pInfo == NULL)
        return;
    const WORD flags = GetWord(m_pInfo->wFlags, 0);
    // Only the in-use bit changes; the other flags are kept.
    SetWord(m_pInfo->wFlags, 0, inUse ? (flags | CI_IN_USE) : (flags & ~CI_IN_USE));
    SetModified(TRUE);
}

CConnectInfoArrayMgr::CConnectInfoArrayMgr(CONNECT_INFO* first, int count)
{
    if (count <= 0)
        return;
    m_entries.Build(count, [this, first](int i) -> CConnectInfoMgr* {
        // Without records the builder gives NULL for each slot, which is why the loops below test
        // each entry.
        if (first == NULL)
            return NULL;
        CConnectInfoMgr* entry = new CConnectInfoMgr(first + i, TRUE);
        entry->SetParent(this);
        return entry;
    });
}

CConnectInfoArrayMgr::~CConnectInfoArrayMgr() = default;

// The search starts at position, which moves to the index of a hit and stays as it was on a miss.
// For DEVICE_TYPE_NONE the number is ignored.
CConnectInfoMgr* CConnectInfoArrayMgr::Find(BYTE number, BYTE type, int& position)
{
    if (position < 0)
        return NULL;
    for (int i = position; i < GetSize(); ++i) {
        CConnectInfoMgr* entry = GetAt(i);
        if (entry == NULL || entry->DeviceType() != type)
            continue;
        if (type != DEVICE_TYPE_NONE && entry->DeviceNum() != number)
            continue;
        position = i;
        return entry;
    }
    return NULL;
}

CConnectInfoMgr* CConnectInfoArrayMgr::FindFree(BYTE number, BYTE type, int noFallback)
{
    // Find leaves position on its hit and the loop steps past it. If entries 1 and 3 match and 1
    // is in use, the second search starts at 2 and gives 3.
    for (int position = 0;; ++position) {
        CConnectInfoMgr* entry = Find(number, type, position);
        if (entry == NULL)
            break;
        if (!entry->IsInUse())
            return entry;
    }
    return noFallback ? NULL : FindAnyFree();
}

CConnectInfoMgr* CConnectInfoArrayMgr::FindAnyFree()
{
    // TRUE keeps FindFree from calling back into this method, which would recurse without end when
    // no empty entry is free.
    if (CConnectInfoMgr* empty = FindFree(0, DEVICE_TYPE_NONE, TRUE))
        return empty;
    for (int i = 0; i < GetSize(); ++i) {
        CConnectInfoMgr* entry = GetAt(i);
        if (entry != NULL && !entry->IsInUse())
            return entry;
    }
    // Reusing a device in use would silently drop it.
    return NULL;
}

void CConnectInfoArrayMgr::ClearInUse()
{
    ClearInUseFrom(0);
}

int CConnectInfoArrayMgr::CopyInfosInUse(const CConnectInfoArrayMgr& from)
{
    // Packs in place: each source record is read before any copy reaches it, so an array
    // copied onto itself keeps every device.
    int copied = 0;
    // The target index cannot overtake the source index. With entries 0, 2 and 3 of five in use
    // and the array copied onto itself, 2 goes to 1 and 3 goes to 2; entries 3 and 4 are then
    // cleared and the result is 3. Once the target is full, further sources are left out.
    for (int j = 0; j < from.GetSize() && copied < GetSize(); ++j) {
        const CConnectInfoMgr* source = from.GetAt(j);
        if (source == NULL || !source->IsInUse())
            continue;
        CConnectInfoMgr* target = GetAt(copied);
        if (target == NULL)
            break;
        *target = *source;
        ++copied;
    }
    ClearInUseFrom(copied);
    return copied;
}

// Clears the mark only; type, number and settings stay in the record.
void CConnectInfoArrayMgr::ClearInUseFrom(int first)
{
    for (int i = first; i < GetSize(); ++i) {
        if (CConnectInfoMgr* entry = GetAt(i))
            entry->SetInUse(FALSE);
    }
}
