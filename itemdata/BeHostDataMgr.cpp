/*
 * Edits a Be-a-Host record in place, with a manager for the whole record and nested ones for its
 * device array and dialing block. The constructor makes this manager their parent. Each setter
 * checks its value before it writes and marks the record as modified.
 */
#include "BeHostDataMgr.h"

#include <iterator>

namespace {
const BYTE kKeyboardChoices[] = {0, 1, 2};
const BYTE kRebootChoices[] = {0, 1, 2, 3, 4};
}

CBeHostDataMgr::CBeHostDataMgr(BYTE* record, BOOL)
    : m_pRecord(record),
      m_devices(reinterpret_cast<CONNECT_INFO*>(BlockAt(record, kBeHostDevices)), kBeHostDeviceCount),
      m_dialing(BlockAt(record, kBeHostDialing), TRUE)
{
    m_devices.SetParent(this);
    m_dialing.SetParent(this);
}

CBeHostDataMgr::~CBeHostDataMgr() = default;

int CBeHostDataMgr::SetActiveKeyboards(BYTE keyboards)
{
    return SetByteOneOf(kBeHostActiveKeyboards, keyboards, kKeyboardChoices,
                        static_cast<int>(std::size(kKeyboardChoices)));
}

int CBeHostDataMgr::SetRebootOnDisconnect(BYTE reboot)
{
    return SetByteOneOf(kBeHostRebootOnDisconnect, reboot, kRebootChoices,
                        static_cast<int>(std::size(kRebootChoices)));
}

int CBeHostDataMgr::SetConfirmTimeout(WORD seconds)
{
    // Both limits are allowed: 5 and 120 are stored, while 4 and 121 give 0 and leave the record
    // and its mark untouched.
    if (m_pRecord == NULL || seconds < kMinConfirmTimeout || seconds > kMaxConfirmTimeout)
        return 0;
    SetModified(TRUE);
    SetWord(m_pRecord, kBeHostConfirmTimeout, seconds);
    return 1;
}

// A value outside the list is refused, not clamped: a reboot value of 5 gives 0 and changes
// nothing.
int CBeHostDataMgr::SetByteOneOf(size_t offset, BYTE value, const BYTE* allowed, int count)
{
    if (m_pRecord == NULL || !IsOneOf(value, allowed, count))
        return 0;
    m_pRecord[offset] = value;
    SetModified(TRUE);
    return 1;
}
