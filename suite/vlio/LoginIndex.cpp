/*
 * Maps upper-cased log-in names to caller file names and rebuilds the map only when the directory
 * looks different. Refresh compares fresh file stamps with those of the last build and reads the
 * files again on a difference. Find searches only what the last Refresh left, so Refresh has to
 * come first.
 */
#include "LoginIndex.h"

#include "ItemDirectory.h"
#include "ItemFile.h"

#include "kernel/text.h"

#include <cstring>
#include <sys/stat.h>

namespace vlio {

namespace {

long long Nanoseconds(const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

} // namespace

std::string LoginIndex::KeyOfText(const std::string& login)
{
    std::string key = login;
    CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

std::string LoginIndex::KeyOf(const BYTE* record)
{
    const char* field = reinterpret_cast<const char*>(record + kCallerLoginOffset);
    const size_t length = strnlen(field, kCallerLoginSize);
    if (length == kCallerLoginSize)
        return {};
    return KeyOfText(std::string(field, length));
}

std::vector<LoginIndex::FileStamp> LoginIndex::Stamps(const std::string& hostDir) const
{
    std::vector<FileStamp> stamps;
    for (const std::string& name : ListItemFiles(KindOf(KindId::Callers), hostDir)) {
        struct stat st {};
        // A file that vanishes between the listing and this call is simply left out.
        if (::stat((hostDir + "/" + name).c_str(), &st) == 0)
            stamps.push_back({name, st.st_ino, static_cast<unsigned long long>(st.st_size), Nanoseconds(st.st_mtim),
                              Nanoseconds(st.st_ctim)});
    }
    return stamps;
}

void LoginIndex::Refresh(const std::string& hostDir)
{
    // Stamps are taken before the files are read, so a file changed during the build differs from
    // its stamp at the next call and is read again.
    std::vector<FileStamp> stamps = Stamps(hostDir);
    if (m_built && hostDir == m_hostDir && stamps == m_stamps)
        return;
    const ItemKind& callers = KindOf(KindId::Callers);
    m_files.clear();
    for (const FileStamp& stamp : stamps) {
        ItemContent content;
        // An unreadable file is skipped but keeps its stamp, so it is tried again at the next
        // rebuild, not at each call.
        if (ReadItemFile(callers, hostDir + "/" + stamp.name, content) != 0)
            continue;
        std::string key = KeyOf(content.record.data());
        // Records without a log-in are not indexed, so searching for an empty one finds nothing.
        if (!key.empty())
            m_files.emplace(std::move(key), stamp.name);
    }
    m_hostDir = hostDir;
    m_stamps = std::move(stamps);
    m_built = true;
}

std::vector<std::string> LoginIndex::Find(const std::string& login) const
{
    std::vector<std::string> names;
    const auto [first, last] = m_files.equal_range(KeyOfText(login));
    for (auto it = first; it != last; ++it)
        names.push_back(it->second);
    return names;
}

} // namespace vlio
