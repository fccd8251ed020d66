// Modem records: a record of the modem database, followed into its continuation when it
// has one, or the custom modem's record.
#include "ModemData.h"
#include "vlcfgmgr.h"
#include "vlerrors.h"

#include "kernel/LittleEndian.h"
#include "kernel/errors.h"
#include "kernel/globalmem.h"

#include <cstring>
#include <new>

namespace {

// What a lookup by name reads into: room for any listed record.
constexpr int kLookupSize = 4096;

const vlcomm::ModemFileCalls kModemFile = {ModemOpenFile, ModemGetEqual, ModemRecordLength, ModemCloseFile};

HGLOBAL NoMemory()
{
    DspErr(nullptr, VLERR_NO_MEMORY, VLSEV_ERROR, 0, nullptr);
    return nullptr;
}

// A moveable block of the record's length holding it, returned unlocked.
HGLOBAL BlockOf(const std::vector<BYTE>& record, int* size)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, record.size());
    void* data = block ? GlobalLock(block) : nullptr;
    if (!data) {
        if (block)
            GlobalFree(block);
        return NoMemory();
    }
    std::memcpy(data, record.data(), record.size());
    GlobalUnlock(block);
    if (size)
        *size = static_cast<int>(record.size());
    return block;
}

// With the file open. The key is the name field and the record number after it.
HGLOBAL ReadRecord(const vlcomm::ModemFileCalls& file, LPCSTR name, int* size)
{
    BYTE key[VLCFG_MODEM_NAME_SIZE + 2] = {};
    std::memcpy(key, name, ::strnlen(name, VLCFG_MODEM_NAME_SIZE - 1));
    const auto* keyName = reinterpret_cast<const char*>(key);

    std::vector<BYTE> record(kLookupSize, 0);
    std::memcpy(record.data(), key, VLCFG_MODEM_NAME_SIZE);
    if (const int result = file.getEqual(record.data(), kLookupSize, VLCFG_KEY_NAME); result < 0) {
        db_Err(result, keyName);
        return nullptr;
    }
    const WORD link = GetWord(record.data(), VLCFG_MODEM_LINK);
    if (link == 0)
        return BlockOf(record, size);

    SetWord(key, VLCFG_MODEM_NUMBER, link);
    const int length = file.recordLength(key, VLCFG_KEY_NUMBER);
    if (length < VLCFG_MODEM_HEAD) {
        db_Err(length < 0 ? length : VLCFG_E_DAMAGED, keyName);
        return nullptr;
    }
    record.assign(static_cast<size_t>(length), 0);
    SetWord(record.data(), VLCFG_MODEM_NUMBER, link);
    if (file.getEqual(record.data(), length, VLCFG_KEY_NUMBER) < 0)
        return nullptr;
    std::memcpy(record.data(), key, VLCFG_MODEM_NAME_SIZE);
    return BlockOf(record, size);
}

} // namespace

namespace vlcomm {

HGLOBAL LoadModemRecord(const ModemFileCalls& file, LPCSTR name, int* size)
{
    if (file.open(0, VLCFG_MODEM_LOOKUP) < 0)
        return nullptr;
    HGLOBAL block = nullptr;
    try {
        block = ReadRecord(file, name, size);
    } catch (const std::bad_alloc&) {
        NoMemory();
    }
    file.close();
    return block;
}

} // namespace vlcomm

extern "C" HGLOBAL WINAPI ModemData_Load(LPSTR modemName, int* size, int, BOOL custom)
{
    if (custom ? !size : !modemName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!custom)
        return vlcomm::LoadModemRecord(kModemFile, modemName, size);
    try {
        const std::optional<std::vector<BYTE>> record = vlcomm::BuildCustomModemRecord(vlcomm::ReadCustomModemStrings());
        return record ? BlockOf(*record, size) : nullptr;
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
}
