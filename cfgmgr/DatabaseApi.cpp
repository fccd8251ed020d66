// The modem and terminal calls. Each file has one open state per process, as the callers
// use it: open, read through, close.
#include "vlcfgmgr.h"

#include "Locations.h"
#include "ModemDatabase.h"
#include "TerminalFile.h"
#include "kernel/LittleEndian.h"
#include "kernel/system.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

using namespace vl::cfgmgr;

namespace {

// An empty `database` means that the file is not open.
struct ModemState {
    std::optional<ModemDatabase> database;
    // Held as a number, not a pointer, and looked up again on each ModemGetNext.
    std::optional<WORD> last; // number of the record last returned
};

struct TerminalState {
    std::optional<std::vector<TerminalRecord>> records;
    // Index of the record that TerminalGetNext returns; 0 after opening, so it may be called
    // without TerminalGetFirst.
    size_t next = 0;
};

std::mutex g_modemLock;
ModemState g_modem; // guarded by g_modemLock
std::mutex g_terminalLock;
TerminalState g_terminal; // guarded by g_terminalLock

// Empty when the program directory is not known.
std::string DataFilePath(const char* name)
{
    const std::string dir = ProgramDirectory();
    // An unknown directory stays an empty path; adding the name would point at the root, as in
    // "/VLMODEM.DAT".
    return dir.empty() ? dir : dir + "/" + name;
}

// A refused data file is a fault of the installation: say why where developers look.
int Reported(int result, const std::string& error)
{
    if (result != 0)
        OutputDebugStringA(("VLCFGMGR: " + error + "\n").c_str());
    return result;
}

int CopyRecord(const BYTE* record, size_t length, LPVOID buffer, int size)
{
    // A bad argument is told apart from a buffer that is merely too small. In both cases nothing
    // is written, never a part of the record.
    if (!buffer || size < 0)
        return VLCFG_E_INVALID;
    if (length > static_cast<size_t>(size))
        return VLCFG_E_SHORT_BUFFER;
    std::memcpy(buffer, record, length);
    return 0;
}

// The record a key buffer names: the name at its start, or the number in its WORD +34.
const ModemRecord* FindByKey(const ModemDatabase& database, const BYTE* key, size_t size, int keyNumber)
{
    // The name ends at its first zero, at the width of the name field or at the end of the buffer,
    // whichever comes first.
    if (keyNumber == VLCFG_KEY_NAME)
        return database.FindByName(std::string_view(reinterpret_cast<const char*>(key),
                                                    ::strnlen(reinterpret_cast<const char*>(key), std::min<size_t>(size, VLCFG_MODEM_NAME_SIZE))));
    // A buffer too short to hold the number names no record, and the callers answer
    // VLCFG_E_NOT_FOUND.
    if (size < VLCFG_MODEM_NUMBER + 2)
        return nullptr;
    return database.FindByNumber(GetWord(key, VLCFG_MODEM_NUMBER));
}

// The caller must hold g_modemLock, since this writes g_modem and `record` points into the open
// database.
int ReturnModem(const ModemRecord* record, LPVOID buffer, int size)
{
    if (!record)
        return VLCFG_E_END;
    const int result = CopyRecord(record->bytes.data(), record->bytes.size(), buffer, size);
    // The position moves only after a successful copy. A caller told that its buffer is too short
    // can repeat ModemGetNext with a larger one and gets the same record.
    if (result == 0)
        g_modem.last = record->number;
    return result;
}

int NextModem(LPVOID buffer, int size, int key, bool first)
{
    if (key != VLCFG_KEY_NAME && key != VLCFG_KEY_NUMBER)
        return VLCFG_E_INVALID;
    const std::lock_guard lock(g_modemLock);
    if (!g_modem.database)
        return VLCFG_E_NOT_OPEN;
    // The order is chosen on each call by `key`; only the last record's number is remembered, so a
    // caller may go on from it in the other order.
    const ModemRecord* last = first || !g_modem.last ? nullptr : g_modem.database->FindByNumber(*g_modem.last);
    // There is nothing to continue from until some call has returned a record.
    if (!first && !last)
        return VLCFG_E_INVALID;
    return ReturnModem(g_modem.database->Following(last, key), buffer, size);
}

int NextTerminal(LPVOID record, int size, bool first)
{
    const std::lock_guard lock(g_terminalLock);
    if (!g_terminal.records)
        return VLCFG_E_NOT_OPEN;
    const size_t index = first ? 0 : g_terminal.next;
    if (index >= g_terminal.records->size())
        return VLCFG_E_END;
    const TerminalRecord& found = (*g_terminal.records)[index];
    const int result = CopyRecord(found.data(), found.size(), record, size);
    // As with modems, a failed copy does not move on. At the end the index stays put, so further
    // calls keep giving VLCFG_E_END.
    if (result == 0)
        g_terminal.next = index + 1;
    return result;
}

} // namespace

extern "C" {

int WINAPI ModemOpenFile(int, int mode)
{
    // The mode is only checked; both values load the same database, and the first argument is not
    // used.
    if (mode != VLCFG_MODEM_LIST && mode != VLCFG_MODEM_LOOKUP)
        return VLCFG_E_INVALID;
    ModemDatabase database;
    std::string error;
    // Loads into a local database before taking the lock: other calls need not wait for the disk,
    // and a refused file leaves the one already open in use.
    if (const int result = ModemDatabase::Load(DataFilePath("VLMODEM.DAT"), database, error); result != 0)
        return Reported(result, error);
    const std::lock_guard lock(g_modemLock);
    // Replaces the database and forgets the position together, as the old number may not exist in
    // the new data.
    g_modem = {std::move(database), std::nullopt};
    return 0;
}

int WINAPI ModemGetFirst(LPVOID buffer, int size, int key)
{
    return NextModem(buffer, size, key, true);
}

int WINAPI ModemGetNext(LPVOID buffer, int size, int key)
{
    return NextModem(buffer, size, key, false);
}

int WINAPI ModemGetEqual(LPVOID buffer, int size, int key)
{
    // The buffer carries the key in and the record out, so unlike ModemGetFirst an empty one is
    // refused here at once.
    if (!buffer || size <= 0 || (key != VLCFG_KEY_NAME && key != VLCFG_KEY_NUMBER))
        return VLCFG_E_INVALID;
    const std::lock_guard lock(g_modemLock);
    if (!g_modem.database)
        return VLCFG_E_NOT_OPEN;
    const ModemRecord* record = FindByKey(*g_modem.database, static_cast<const BYTE*>(buffer), static_cast<size_t>(size), key);
    // A missing key must not reach ReturnModem, which would call it the end of the file. A hit
    // becomes the position from which ModemGetNext goes on.
    return record ? ReturnModem(record, buffer, size) : VLCFG_E_NOT_FOUND;
}

int WINAPI ModemRecordLength(LPCVOID keyBuffer, int key)
{
    if (!keyBuffer || (key != VLCFG_KEY_NAME && key != VLCFG_KEY_NUMBER))
        return VLCFG_E_INVALID;
    const std::lock_guard lock(g_modemLock);
    if (!g_modem.database)
        return VLCFG_E_NOT_OPEN;
    // A key is the name field and the number after it.
    const ModemRecord* record = FindByKey(*g_modem.database, static_cast<const BYTE*>(keyBuffer), VLCFG_MODEM_NUMBER + 2, key);
    return record ? static_cast<int>(record->bytes.size()) : VLCFG_E_NOT_FOUND;
}

int WINAPI ModemCloseFile(void)
{
    const std::lock_guard lock(g_modemLock);
    // Closing a file that is not open also succeeds.
    g_modem = {};
    return 0;
}

int WINAPI TerminalOpenFile(int, int)
{
    std::vector<TerminalRecord> records;
    std::string error;
    if (const int result = LoadTerminalFile(DataFilePath("VLTERM.DAT"), records, error); result != 0)
        return Reported(result, error);
    const std::lock_guard lock(g_terminalLock);
    // Swapped in only after a successful load, with reading set back to the first record.
    g_terminal = {std::move(records), 0};
    return 0;
}

int WINAPI TerminalGetFirst(LPVOID record, int size)
{
    return NextTerminal(record, size, true);
}

int WINAPI TerminalGetNext(LPVOID record, int size)
{
    return NextTerminal(record, size, false);
}

int WINAPI TerminalCloseFile(void)
{
    const std::lock_guard lock(g_terminalLock);
    g_terminal = {};
    return 0;
}

} // extern "C"
