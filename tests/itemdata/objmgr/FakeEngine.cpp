/*
 * Supplies a table of engine functions that keep item files in memory, keyed by name. The table's
 * functions hold no state of their own: they work on the one live FakeEngine, so a test must
 * create it before any call through the table and keep it until the last one. Watched calls go
 * through Allowed, which logs them first and then decides on failure, so a failed call shows in
 * the log too. Opening or creating a file gives a handle that leads back to the name, and reads
 * and writes copy whole records between that file and the caller's buffer.
 */
#include "FakeEngine.h"

#include <algorithm>
#include <cstring>

namespace vl::test {
namespace {

FakeEngine* g_fake = nullptr;  // the live instance; see FakeEngine

// Logs the call and answers whether the test lets it succeed.
bool Allowed(const char* operation, const char* name = nullptr)
{
    // The log may carry the name, but failing is compared with the bare operation: "DeleteFile"
    // fails the deletion of every file, not of one. An empty failing matches no operation.
    Fake().calls.push_back(name ? std::string(operation) + " " + name : std::string(operation));
    return Fake().failing != operation;
}

// Goes from handle to name to file, and gives null for a handle that was never given out.
FakeItemFile* FileOf(int handle)
{
    auto it = Fake().handleNames.find(handle);
    return it == Fake().handleNames.end() ? nullptr : &Fake().files[it->second];
}

// Handles count upwards and are not reused, so two opens of one file stay distinct and a handle
// that was not closed remains visible in openHandles.
int OpenHandleOn(const std::string& name)
{
    int handle = Fake().nextHandle++;
    Fake().openHandles.insert(handle);
    Fake().handleNames[handle] = name;
    return handle;
}

// Serves both the first and the next search call, with nextListed as the shared position. At the
// end of the list the output is left untouched. Listed names must fit szFileName, as the copy has
// no bound.
BOOL Listed(tagRECINFO* out)
{
    FakeEngine& f = Fake();
    if (f.nextListed >= f.listing.size())
        return FALSE;
    std::memset(out, 0, sizeof(*out));
    std::strcpy(out->szFileName, f.listing[f.nextListed++].c_str());
    return TRUE;
}

// The entries are matched to ITEMENGINE by position alone. Several share a signature, so two of
// them swapped would still compile; keep the order of the struct's declaration.
const ITEMENGINE kFakeTable = {
    [](const char*, DWORD) -> DWORD { return Allowed("RegisterClient") ? ++Fake().clients : 0; },
    [](DWORD) -> BOOL { return Allowed("UnregisterClient"); },
    [](DWORD) -> HWND { return nullptr; },
    [](DWORD, HWND hwnd) -> HWND { return hwnd; },
    [](DWORD) -> BOOL { return FALSE; },
    [](DWORD, BOOL value) -> BOOL { return value; },
    [](DWORD) -> BOOL { return FALSE; },
    [](DWORD, BOOL value) -> BOOL { return value; },
    [](DWORD) -> BOOL { return FALSE; },
    [](DWORD, BOOL value) -> BOOL { return value; },
    [](DWORD) -> DWORD { return 0; },
    [](DWORD, const char*) -> BOOL { return TRUE; },
    [](DWORD, char*, DWORD*) -> BOOL { return FALSE; },
    [](DWORD, char* buffer, DWORD* size) -> BOOL {
        // Callers ask twice: with a null buffer for the size, then with a buffer to fill. The size
        // question is not logged, and the reported size is set apart from the name so that a test
        // can make the two disagree.
        FakeEngine& f = Fake();
        if (!buffer) {
            *size = f.reportedTemplateSize;
            return TRUE;
        }
        // Called for the log alone; a failed fill is chosen with templateFillFails.
        Allowed("GetTemplateFileName");
        if (f.templateFillFails)
            return FALSE;
        // Fills the whole capacity, as an engine that does not terminate would.
        std::memset(buffer, 'x', *size);
        // A five-character name in a capacity of eight leaves three x's behind it and no
        // terminator, so the caller has to end the string itself.
        std::memcpy(buffer, f.templateName.data(), std::min<size_t>(f.templateName.size(), *size));
        return TRUE;
    },
    [](DWORD, const char*, DWORD, const char*, tagRECINFO* out) -> BOOL {
        // A new search starts from the beginning, even if the last one was left half way.
        Fake().nextListed = 0;
        return Listed(out);
    },
    [](DWORD, DWORD, const char*, tagRECINFO* out) -> BOOL { return Listed(out); },
    [](DWORD, const char*, DWORD, const char*, tagRECINFO*) -> BOOL { return FALSE; },
    [](DWORD, const char*, const char*, DWORD, const char*, tagRECINFO*, DWORD) -> BOOL { return FALSE; },
    [](DWORD, const char*, const char*, DWORD, const char*, tagRECINFO*) -> BOOL { return FALSE; },
    [](DWORD, const char* name, DWORD, const char*) -> BOOL {
        // When the deletion is made to fail, the file stays. Deleting an unknown name answers
        // FALSE as well.
        return Allowed("DeleteFile", name) && Fake().files.erase(name) == 1;
    },
    [](DWORD, const char* name, DWORD flags, const char*) -> int {
        // The flags are kept before anything can fail, so a test can inspect them after a refused
        // open too.
        Fake().lastOpenFlags = flags;
        if (!Allowed("OpenFile", name) || Fake().unopenable.count(name) || !Fake().files.count(name))
            return -1;
        return OpenHandleOn(name);
    },
    [](DWORD, int handle) -> BOOL {
        // A close is logged but cannot be made to fail through failing. Closing the same handle
        // twice answers FALSE the second time.
        Allowed("CloseFile");
        return Fake().openHandles.erase(handle) == 1;
    },
    [](DWORD, int handle, tagRECINFO* out) -> BOOL {
        if (!Allowed("GetRecInfo") || !FileOf(handle))
            return FALSE;
        std::memset(out, 0, sizeof(*out));
        std::strcpy(out->szDisplayName, Fake().handleNames[handle].c_str());
        std::strcpy(out->szFileName, Fake().handleNames[handle].c_str());
        return TRUE;
    },
    [](DWORD, const char* name, DWORD flags, const char*) -> int {
        Fake().lastOpenFlags = flags;
        if (!Allowed("CreateFile"))
            return -1;
        // Without a name one is made from the number of files: with two present, the new file is
        // "new2".
        std::string made = name ? name : "new" + std::to_string(Fake().files.size());
        // The lookup itself creates the zeroed file; one that already exists keeps its content.
        Fake().files[made];
        return OpenHandleOn(made);
    },
    [](DWORD, const char*) -> BOOL { return TRUE; },
    [](DWORD, int handle, DWORD, const char*, BYTE* record) -> BOOL {
        if (!Allowed("ReadFile") || !FileOf(handle))
            return FALSE;
        // The buffer must hold a full Be-a-Host record, whatever kind the caller has in mind.
        std::memcpy(record, FileOf(handle)->kind.data(), kBeHostRecordSize);
        return TRUE;
    },
    [](DWORD, int handle, DWORD, const char*, BYTE* record) -> BOOL {
        if (!Allowed("LoadFile") || !FileOf(handle))
            return FALSE;
        std::memcpy(record, FileOf(handle)->kind.data(), kBeHostRecordSize);
        return TRUE;
    },
    [](DWORD, int handle, DWORD, const char*, const BYTE* record) -> BOOL {
        if (!Allowed("WriteFile") || !FileOf(handle))
            return FALSE;
        std::memcpy(FileOf(handle)->kind.data(), record, kBeHostRecordSize);
        return TRUE;
    },
    [](DWORD, int handle, DWORD flags, const char*, BYTE* record) -> BOOL {
        // The address is noted even when the call fails, so a test can tell which buffer the
        // manager passed.
        Fake().lastSecurityRecord = record;
        // Besides a known handle, the flags must contain 0x02, or the security record is not
        // handed out.
        if (!Allowed("GetSecInfo") || !FileOf(handle) || !(flags & 0x02))
            return FALSE;
        std::memcpy(record, FileOf(handle)->security.data(), kSecurityRecordSize);
        return TRUE;
    },
    [](DWORD, int handle, DWORD, const char*, const BYTE* record) -> BOOL {
        Fake().lastSecurityRecord = record;
        if (!Allowed("SetSecInfo") || !FileOf(handle))
            return FALSE;
        std::memcpy(FileOf(handle)->security.data(), record, kSecurityRecordSize);
        return TRUE;
    },
};

} // namespace

FakeEngine::FakeEngine() { g_fake = this; }
FakeEngine::~FakeEngine() { g_fake = nullptr; }

const ITEMENGINE& FakeEngine::Table() { return kFakeTable; }

FakeEngine& Fake() { return *g_fake; }

int FakeEngine::CountOf(const std::string& call) const
{
    // Only whole entries count: "OpenFile" does not match a logged "OpenFile a".
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace vl::test
