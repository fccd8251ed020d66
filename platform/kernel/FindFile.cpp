// Directory searches. The matching names are gathered when the search starts, sorted
// without regard to case; a directory other than a drive's root also lists "." and "..".
#include "HostError.h"
#include "HostFile.h"
#include "KernelObject.h"
#include "Paths.h"
#include "Wildcard.h"
#include "files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

using namespace vl::kernel;

namespace {

// A snapshot of one search. Files created or deleted after the search started do not change what
// it returns.
class FindObject final : public KernelObject {
public:
    explicit FindObject(std::vector<WIN32_FIND_DATAA> entries)
        : KernelObject(ObjectKind::FindFile), m_entries(std::move(entries))
    {
    }

    // The next entry into `data`, or false when there is none.
    bool Next(WIN32_FIND_DATAA& data)
    {
        // Threads sharing a handle each get a different entry, since reading and advancing m_next
        // happen under one lock.
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_next >= m_entries.size())
            return false;
        data = m_entries[m_next++];
        return true;
    }

private:
    std::mutex m_lock;  // guards m_next
    std::vector<WIN32_FIND_DATAA> m_entries;
    size_t m_next = 0;
};

// The entry for `name` in host directory `dir`; false when the name does not fit or the
// entry went away meanwhile.
bool MakeEntry(const std::string& dir, const std::string& name, WIN32_FIND_DATAA& data)
{
    // The name needs room for its NUL: with MAX_PATH at 260, 259 characters are the longest that
    // fit.
    if (name.size() >= MAX_PATH)
        return false;
    std::string path = dir;
    if (path.back() != '/')
        path += '/';
    path += name;
    struct stat st {};
    // stat follows links, so a link shows its target's size and type. A dangling link fails there,
    // and lstat then describes the link itself instead of dropping it.
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
        return false;
    data = WIN32_FIND_DATAA{};
    data.dwFileAttributes = AttributesOf(st);
    // The host's struct stat has no creation time, so the last write time stands in for it.
    data.ftCreationTime = FileTimeOf(st.st_mtim);
    data.ftLastAccessTime = FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileTimeOf(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
        // A 5 GiB file, 0x140000000 bytes, gives high 1 and low 0x40000000. Directories keep the
        // zeros from the reset above.
        data.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
        data.nFileSizeLow = static_cast<DWORD>(st.st_size);
    }
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return true;
}

bool LessIgnoringCase(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b)
{
    // The cast to unsigned char matters: tolower is undefined for the negative values that plain
    // char can give bytes above 127.
    return std::lexicographical_compare(a.cFileName, a.cFileName + std::strlen(a.cFileName), b.cFileName,
                                        b.cFileName + std::strlen(b.cFileName), [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                        });
}

// The entries of host directory `dir` that match `pattern`, or nullopt with the error set.
std::optional<std::vector<WIN32_FIND_DATAA>> List(const std::string& dir, std::string_view pattern, bool isRoot)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        // ENOENT would otherwise map to ERROR_FILE_NOT_FOUND, but here it is the directory that is
        // missing.
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return std::nullopt;
    }
    std::vector<std::string> names;
    // The dot entries are added by hand and skipped in the loop below, so a root never shows them
    // and other directories list them once.
    if (!isRoot)
        names = {".", ".."};
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(d);
    std::vector<WIN32_FIND_DATAA> entries;
    for (const std::string& name : names) {
        WIN32_FIND_DATAA data;
        // The pattern is tested first, which spares a stat for each name that does not match.
        if (MatchesWildcard(pattern, name) && MakeEntry(dir, name, data))
            entries.push_back(data);
    }
    // The sort covers the dot entries too, so a name such as "#a" comes before ".". Names that
    // differ only in case keep the order in which they were read.
    std::stable_sort(entries.begin(), entries.end(), LessIgnoringCase);
    return entries;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findFileData)
{
    if (!fileName || !findFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string_view whole = fileName;
    const std::string_view pattern = LastComponent(whole);
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<WIN32_FIND_DATAA> entries;
    if (HasWildcard(pattern)) {
        // The directory part keeps its separator: "C:\dir\*.txt" leaves "C:\dir\", so "C:\*" still
        // names the root. A bare "*.txt" leaves nothing and searches ".".
        const std::string_view written = whole.substr(0, whole.size() - pattern.size());
        const std::string dirPart(written.empty() ? std::string_view(".") : written);
        const std::optional<WindowsPath> dirPath = ParseWindowsPath(dirPart);
        const std::optional<std::string> hostDir = dirPath ? ToHostPath(dirPart) : std::nullopt;
        if (!hostDir)
            return INVALID_HANDLE_VALUE;
        auto listed = List(*hostDir, pattern, dirPath->components.empty());
        if (!listed)
            return INVALID_HANDLE_VALUE;
        entries = std::move(*listed);
    } else {
        // A plain name finds that one entry, under the name it has on the disk.
        const std::optional<std::string> host = ToHostPath(whole);
        if (!host)
            return INVALID_HANDLE_VALUE;
        // Splits after the last slash: "/a/b" becomes "/a/" and "b".
        const size_t slash = host->rfind('/');
        WIN32_FIND_DATAA data;
        if (MakeEntry(host->substr(0, slash + 1), host->substr(slash + 1), data))
            entries.push_back(data);
    }
    if (entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>(std::move(entries));
    // The first entry is handed out before the handle exists, so FindNextFileA goes on with the
    // second. The list is known not to be empty here.
    find->Next(*findFileData);
    return HandleTable::Insert(std::move(find));
}

BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findFileData)
{
    std::shared_ptr<FindObject> find = HandleTable::ResolveAs<FindObject>(findFile, ObjectKind::FindFile);
    if (!find)
        return FALSE;
    // Checked before Next, so a bad call does not use up an entry.
    if (!findFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!find->Next(*findFileData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE findFile)
{
    // HandleTable::Close is not told a kind, so this check keeps FindClose from closing a handle
    // that is not a search.
    if (!HandleTable::ResolveAs<FindObject>(findFile, ObjectKind::FindFile))
        return FALSE;
    return HandleTable::Close(findFile) ? TRUE : FALSE;
}
