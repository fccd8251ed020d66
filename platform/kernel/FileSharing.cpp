/*
 * Holds one process-wide list of current opens per host file and decides whether another may join
 * them. Access and share mode use the same bit positions, so the test is plain masking. A
 * successful TryRegister must be paired with Unregister using the same identity and ticket, or the
 * entry goes on blocking later opens.
 */
#include "FileSharing.h"

#include "files.h"

#include <map>
#include <mutex>
#include <vector>

namespace vl::kernel {

namespace {

constexpr DWORD kShareBits = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct Open {
    uint64_t ticket;
    DWORD access;
    DWORD shareMode;
};

struct Registry {
    std::mutex lock;  // guards opens and nextTicket
    std::map<FileIdentity, std::vector<Open>> opens;
    uint64_t nextTicket = 1;
};

Registry& TheRegistry()
{
    // Never destroyed: files may still close from static destructors.
    static Registry* registry = new Registry;
    return *registry;
}

// The test runs both ways. If a reader is open with FILE_SHARE_READ (1) and a new open wants read
// and write (3), then 3 & ~1 & 7 = 2, the write bit, so it conflicts.
bool Conflicts(const std::vector<Open>& opens, DWORD access, DWORD shareMode)
{
    for (const Open& open : opens) {
        if ((access & ~open.shareMode & kShareBits) || (open.access & ~shareMode & kShareBits))
            return true;
    }
    return false;
}

} // namespace

DWORD AccessAsShareBits(DWORD desiredAccess)
{
    DWORD bits = 0;
    if (desiredAccess & (GENERIC_READ | GENERIC_EXECUTE | GENERIC_ALL))
        bits |= FILE_SHARE_READ;
    if (desiredAccess & (GENERIC_WRITE | GENERIC_ALL))
        bits |= FILE_SHARE_WRITE;
    if (desiredAccess & (DELETE | GENERIC_ALL))
        bits |= FILE_SHARE_DELETE;
    return bits;
}

uint64_t ShareRegistry::TryRegister(FileIdentity file, DWORD access, DWORD shareMode)
{
    Registry& r = TheRegistry();
    // One lock spans the check and the insertion, so two competing opens cannot both pass.
    std::lock_guard<std::mutex> guard(r.lock);
    std::vector<Open>& opens = r.opens[file];
    if (Conflicts(opens, access, shareMode))
        return 0;  // a conflict needs another open, so the list is not left empty
    const uint64_t ticket = r.nextTicket++;
    opens.push_back(Open{ticket, access, shareMode});
    return ticket;
}

void ShareRegistry::Unregister(FileIdentity file, uint64_t ticket)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.opens.find(file);
    if (it == r.opens.end())
        return;
    std::erase_if(it->second, [ticket](const Open& open) { return open.ticket == ticket; });
    if (it->second.empty())
        r.opens.erase(it);
}

// Uses find, not operator[], so asking adds no entry. The answer holds only for the moment;
// TryRegister makes the actual claim.
bool ShareRegistry::WouldConflict(FileIdentity file, DWORD access, DWORD shareMode)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.opens.find(file);
    return it != r.opens.end() && Conflicts(it->second, access, shareMode);
}

} // namespace vl::kernel
