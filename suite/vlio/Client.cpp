/*
 * Carries out one client's work on a directory of item files: searching, creating, cloning,
 * renaming, deleting, and reading or writing the two records of an open item. An open handle
 * stands for a path and perhaps a hold, not for an open descriptor, so record reads and writes go
 * back to the disk. Changes to an existing item take an ItemLock, read the file again, edit the
 * decoded content and replace the file whole. Failures go through Fail, which keeps the code in
 * lastError and also sets it as the platform error.
 */
#include "Client.h"

#include "ItemNames.h"
#include "ItemSecrets.h"

#include "kernel/AtomicFile.h"
#include "kernel/HostError.h"
#include "kernel/Paths.h"
#include "kernel/Wildcard.h"
#include "kernel/errors.h"
#include "kernel/text.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlio {

namespace {

// Handles are unique across every client of the process, so one client's handle is
// never another's; -1 is never one.
std::atomic<int> g_nextHandle{1};

// Item files hold password hashes: readable by their owner only.
constexpr mode_t kItemFileMode = 0600;
// How many numbered names a new, cloned or renamed file may try.
constexpr int kMaxNumberedNames = 999;

// Returns true even for a null `out`, so that callers can end with it when the details are
// optional. Texts too long for their field are cut; the zeroed last byte keeps them terminated.
bool FillRecInfo(tagRECINFO* out, const std::string& displayName, const std::string& windowsPath)
{
    if (!out)
        return true;
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->szDisplayName, displayName.data(), std::min(displayName.size(), sizeof out->szDisplayName - 1));
    std::memcpy(out->szFileName, windowsPath.data(), std::min(windowsPath.size(), sizeof out->szFileName - 1));
    return true;
}

// A leading dot alone starts no extension: "a.b.c" gives "a.b", while ".x" stays whole.
std::string StemOf(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// The number n of a name "stem (n)", and the stem, so a copy of "a (2)" is "a (3)", not "a (2) (2)".
int SplitNumber(std::string& stem)
{
    const size_t open = stem.rfind(" (");
    if (open == std::string::npos || stem.back() != ')')
        return 1;
    // In "a (12)" `open` is 1 and the size 6, so 6 - 1 - 3 = 2 digits are taken from position 3.
    const std::string digits = stem.substr(open + 2, stem.size() - open - 3);
    // Three digits at most keep stoi in range. "a ()" and "a (1234)" are left as they are and
    // count as number 1.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 1;
    stem.resize(open);
    return std::stoi(digits);
}

} // namespace

// `size` carries the buffer's capacity in and the needed count, NUL included, out: "abc" reports
// 4. The count is set even when the buffer is too small, so the caller can retry, and a null
// buffer is a successful size query.
bool ReplyText(const std::string& text, char* buffer, DWORD* size, DWORD& error)
{
    if (!size) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    const DWORD capacity = *size;
    *size = static_cast<DWORD>(text.size() + 1);
    if (!buffer)
        return true;
    if (capacity < text.size() + 1) {
        error = ERROR_INSUFFICIENT_BUFFER;
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Returns false so that a caller can report and return in one expression, as in `ok ||
// Fail(error)`.
bool Client::Fail(DWORD code)
{
    lastError = code;
    SetLastError(code);
    return false;
}

int Client::FailHandle(DWORD code)
{
    Fail(code);
    return -1;
}

// The pointer leads into m_open and may be used only while that entry stays there.
Client::OpenItem* Client::Lookup(int handle)
{
    const auto it = m_open.find(handle);
    if (it == m_open.end()) {
        Fail(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

// The item moves in together with its hold, which then lives as long as the entry.
int Client::Register(OpenItem item)
{
    const int handle = g_nextHandle++;
    m_open.emplace(handle, std::move(item));
    return handle;
}

// Takes no lock itself. Methods that write the content back take the ItemLock first, so that the
// read and the write fall under the same lock.
bool Client::Read(const ItemPath& path, ItemContent& content)
{
    const DWORD error = ReadItemFile(m_kind, path.host, content);
    return error == 0 || Fail(error);
}

// Writes the whole encoded item, so `content` must carry both records and the display name, not
// just the part that changed.
bool Client::Replace(const ItemPath& path, const ItemContent& content)
{
    const int err = vl::kernel::ReplaceFileAtomically(path.host, EncodeItem(m_kind, content));
    return err == 0 || Fail(vl::kernel::ErrorFromErrno(err));
}

ItemContent Client::DefaultContent(const std::string& displayName) const
{
    ItemContent content;
    content.displayName = displayName;
    content.record = m_kind.DefaultRecord();
    return content;
}

BOOL Client::SetDirectory(const char* directory)
{
    DWORD error = 0;
    if (!directory)
        return Fail(ERROR_INVALID_PARAMETER);
    std::optional<ItemDirectory> dir = ResolveDirectory(directory, error);
    if (!dir)
        return Fail(error);
    // Reached only after the new directory resolved, so a failed call keeps the old directory and
    // its search. The found names belong to the old directory and are dropped; FindNext then
    // reports the end until a new FindFirst.
    m_dir = std::move(*dir);
    m_found.clear();
    return TRUE;
}

BOOL Client::GetDirectory(char* buffer, DWORD* size)
{
    DWORD error = 0;
    return ReplyText(m_dir.windows, buffer, size, error) || Fail(error);
}

std::optional<ItemPath> Client::TemplatePath()
{
    DWORD error = 0;
    std::optional<ItemPath> path = PathInDirectory(m_dir.host, std::string(kTemplateStem) + m_kind.extension, error);
    if (!path) {
        Fail(error);
        return std::nullopt;
    }
    const int err = vl::kernel::CreateFileAtomically(path->host, EncodeItem(m_kind, DefaultContent("Template")),
                                                     kItemFileMode);
    // EEXIST counts as success: a template already there is kept with its content, and only a
    // missing one is written with the defaults.
    if (err != 0 && err != EEXIST) {
        Fail(vl::kernel::ErrorFromErrno(err));
        return std::nullopt;
    }
    return path;
}

BOOL Client::GetTemplateFileName(char* buffer, DWORD* size)
{
    DWORD error = 0;
    // The template is created before the buffer is looked at, so a call that only asks for the
    // size creates it too.
    const std::optional<ItemPath> path = TemplatePath();
    return path && (ReplyText(path->windows, buffer, size, error) || Fail(error));
}

BOOL Client::FindFirst(const char* pattern, tagRECINFO* out)
{
    // Only the last component of the pattern counts; the search stays in m_dir whatever directory
    // the pattern names. A null or empty pattern matches all item files.
    const std::string wanted = pattern && *pattern ? std::string(vl::kernel::LastComponent(pattern)) : "*";
    m_found.clear();
    // The names are collected once here, while the files are read one at a time in FindNext. A
    // file added later does not show up in this search.
    for (std::string& name : ListItemFiles(m_kind, m_dir.host)) {
        if (vl::kernel::MatchesWildcard(wanted, name))
            m_found.push_back(std::move(name));
    }
    m_nextFound = 0;
    return FindNext(out);
}

BOOL Client::FindNext(tagRECINFO* out)
{
    // A file that cannot be read (damaged, foreign, gone) is passed over, never the end.
    while (m_nextFound < m_found.size()) {
        DWORD error = 0;
        // The index moves on before the file is tried, so a file that is passed over is not tried
        // again.
        const std::optional<ItemPath> path = PathInDirectory(m_dir.host, m_found[m_nextFound++], error);
        ItemContent content;
        if (path && ReadItemFile(m_kind, path->host, content) == 0)
            return FillRecInfo(out, content.displayName, path->windows);
    }
    return Fail(ERROR_NO_MORE_FILES);
}

// Creates the file under the first free name, counting up from the number already in the stem when
// `numbered` is set, or trying just the one name otherwise. A name can prove taken at three
// points: in the directory listing, by another's hold, or when the file is created. Each of these
// moves on to the next number; other errors end the search.
std::optional<Client::OpenItem> Client::PlaceNewFile(const std::string& hostDir, const std::string& stem,
                                                     bool numbered, ItemContent content, bool hold)
{
    std::string baseStem = stem;
    std::string baseDisplay = content.displayName;
    const int first = numbered ? SplitNumber(baseStem) : 1;
    const std::set<std::string> taken = TakenNames(hostDir);
    // The display name sheds its number only if the file stem had one above 1. The loop then gives
    // both names the same n.
    if (numbered && first > 1)
        SplitNumber(baseDisplay);
    // A stem "a (2)" starts at 2 and may go up to 1000, which is 999 tries.
    for (int n = first; n < first + (numbered ? kMaxNumberedNames : 1); ++n) {
        DWORD error = 0;
        const std::string fileName = NumberedName(baseStem, n) + m_kind.extension;
        content.displayName = NumberedName(baseDisplay, n);
        if (content.displayName.size() > kMaxDisplayName) {
            Fail(ERROR_FILENAME_EXCED_RANGE);
            return std::nullopt;
        }
        std::optional<ItemPath> path = PathInDirectory(hostDir, fileName, error);
        if (!path) {
            Fail(error);
            return std::nullopt;
        }
        if (taken.count(NameKey(fileName)))
            continue;
        OpenItem item{*path, content.displayName, nullptr};
        // The hold comes before the file, so that a new item is held from the moment it exists. If
        // the name turns out to be taken after all, `item` goes out of scope with its hold before
        // the next try.
        if (hold && !(item.hold = ItemLock::Hold(hostDir, fileName, error))) {
            if (error == VLIO_ERROR_ITEM_IN_USE)
                continue;
            Fail(error);
            return std::nullopt;
        }
        const int err = vl::kernel::CreateFileAtomically(path->host, EncodeItem(m_kind, content), kItemFileMode);
        if (err == 0)
            return item;
        // EEXIST here means that the name appeared after `taken` was read, so the loop tries the
        // next one.
        if (err != EEXIST) {
            Fail(vl::kernel::ErrorFromErrno(err));
            return std::nullopt;
        }
    }
    // Reached when each name tried was taken or in use; without numbering that is after a single
    // try.
    Fail(ERROR_FILE_EXISTS);
    return std::nullopt;
}

BOOL Client::CloneFile(const char* sourceFile, tagRECINFO* out)
{
    DWORD error = 0;
    const std::optional<ItemPath> source = ResolveItemPath(m_dir, sourceFile, error);
    if (!source)
        return Fail(error);
    if (!HasExtension(source->fileName, m_kind.extension))
        return Fail(VLIO_ERROR_FOREIGN_FILE);
    ItemContent content;
    if (!Read(*source, content))
        return FALSE;
    // The copy goes into the current directory, whatever directory the source was resolved to. No
    // handle is returned, so no hold is asked for.
    const std::optional<OpenItem> copy = PlaceNewFile(m_dir.host, StemOf(source->fileName), true, content, false);
    return copy && FillRecInfo(out, copy->displayName, copy->path.windows);
}

// Works in two steps under one lock: the display name inside the file is changed first, then, with
// autoRename on, the file itself is renamed to match. If the second step fails with an error, the
// old content is written back.
BOOL Client::RenameFile(const char* fileName, const char* newName, tagRECINFO* out)
{
    DWORD error = 0;
    if (!newName)
        return Fail(ERROR_INVALID_PARAMETER);
    if (const DWORD bad = CheckName(newName, kMaxDisplayName))
        return Fail(bad);
    std::optional<ItemPath> path = ResolveItemPath(m_dir, fileName, error);
    if (!path)
        return Fail(error);
    if (!HasExtension(path->fileName, m_kind.extension))
        return Fail(VLIO_ERROR_FOREIGN_FILE);
    const std::unique_ptr<ItemLock> lock = ItemLock::Change(path->hostDir, path->fileName, false, error);
    if (!lock)
        return Fail(error);
    ItemContent content;
    if (!Read(*path, content))
        return FALSE;
    const ItemContent before = content;
    content.displayName = newName;
    if (!Replace(*path, content))
        return FALSE;

    const bool keepName = !autoRename || SameName(path->fileName, newName + std::string(m_kind.extension));
    std::set<std::string> taken = TakenNames(path->hostDir);
    // The file's own entry is left out, since that is the name being given up.
    taken.erase(NameKey(path->fileName));
    for (int n = 1; !keepName && n <= kMaxNumberedNames; ++n) {
        const std::string target = NumberedName(newName, n) + m_kind.extension;
        std::optional<ItemPath> renamed = PathInDirectory(path->hostDir, target, error);
        if (!renamed) {
            Replace(*path, before);
            return Fail(error);
        }
        if (taken.count(NameKey(target)))
            continue;
        // RENAME_NOREPLACE makes the kernel refuse an existing target, so a file that appeared
        // since `taken` was read is not overwritten; the EEXIST leads to the next number.
        if (::renameat2(AT_FDCWD, path->host.c_str(), AT_FDCWD, renamed->host.c_str(), RENAME_NOREPLACE) == 0) {
            path = std::move(renamed);
            break;
        }
        if (errno != EEXIST) {
            // Saved first, because the Replace below may change errno.
            const int err = errno;
            Replace(*path, before);
            return Fail(vl::kernel::ErrorFromErrno(err));
        }
    }
    // `path` is the new one after a rename and the old one otherwise, so the caller learns the
    // name really in use.
    return FillRecInfo(out, content.displayName, path->windows);
}

BOOL Client::DeleteFile(const char* fileName)
{
    DWORD error = 0;
    const std::optional<ItemPath> path = ResolveItemPath(m_dir, fileName, error);
    if (!path)
        return Fail(error);
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is seen as itself and refused below as not
    // a regular file. The content is not read, which lets a damaged item be deleted.
    if (::lstat(path->host.c_str(), &st) != 0)
        return Fail(vl::kernel::ErrorFromErrno(errno));
    if (!S_ISREG(st.st_mode) || !HasExtension(path->fileName, m_kind.extension))
        return Fail(VLIO_ERROR_FOREIGN_FILE);
    const std::unique_ptr<ItemLock> lock = ItemLock::Change(path->hostDir, path->fileName, false, error);
    if (!lock)
        return Fail(error);
    return ::unlink(path->host.c_str()) == 0 || Fail(vl::kernel::ErrorFromErrno(errno));
}

int Client::OpenFile(const char* fileName, DWORD flags)
{
    DWORD error = 0;
    std::optional<ItemPath> path = ResolveItemPath(m_dir, fileName, error);
    if (!path)
        return FailHandle(error);
    OpenItem item{*path, {}, nullptr};
    // The hold is taken before the read, so that the content is looked at with the hold in place.
    // If the read fails, `item` is destroyed on return and its hold with it.
    if ((flags & VLIO_HOLD_FOR_EDIT) && !(item.hold = ItemLock::Hold(path->hostDir, path->fileName, error)))
        return FailHandle(error);
    ItemContent content;
    // Opening reads the file once to prove that it is a usable item and to get its display name;
    // the records are not kept.
    if (!Read(*path, content))
        return -1;
    item.displayName = content.displayName;
    return Register(std::move(item));
}

BOOL Client::CloseFile(int handle)
{
    // Erasing the entry also destroys its hold, if it had one.
    return m_open.erase(handle) > 0 || Fail(ERROR_INVALID_HANDLE);
}

BOOL Client::GetRecInfo(int handle, tagRECINFO* out)
{
    const OpenItem* item = Lookup(handle);
    if (!item)
        return FALSE;
    // FillRecInfo accepts a null pointer silently, so it has to be refused here.
    if (!out)
        return Fail(ERROR_INVALID_PARAMETER);
    // Answers from what was stored when the handle was opened; a later rename does not show.
    return FillRecInfo(out, item->displayName, item->path.windows);
}

int Client::CreateFile(const char* fileName, DWORD flags)
{
    const bool hold = (flags & VLIO_HOLD_FOR_EDIT) != 0;
    std::optional<OpenItem> item;
    // Without a name the item gets the kind's default one, numbered until it is free. A given name
    // is used as it stands, apart from an added extension, and the call fails if it is taken.
    if (!fileName) {
        item = PlaceNewFile(m_dir.host, m_kind.newItemName, true, DefaultContent(m_kind.newItemName), hold);
    } else {
        DWORD error = 0;
        std::string name = fileName;
        if (!HasExtension(name, m_kind.extension))
            name += m_kind.extension;
        std::optional<ItemPath> path = ResolveItemPath(m_dir, name.c_str(), error);
        if (!path)
            return FailHandle(error);
        // The stem doubles as the display name of the new item.
        const std::string stem = StemOf(path->fileName);
        if (const DWORD bad = CheckName(path->fileName, kMaxDisplayName))
            return FailHandle(bad);
        // The host name as given, so an existing name in another case counts as taken.
        item = PlaceNewFile(path->hostDir, stem, false, DefaultContent(stem), hold);
    }
    return item ? Register(std::move(*item)) : -1;
}

BOOL Client::ReadFile(int handle, BYTE* record)
{
    const OpenItem* item = Lookup(handle);
    if (!item)
        return FALSE;
    if (!record)
        return Fail(ERROR_INVALID_PARAMETER);
    ItemContent content;
    if (!Read(item->path, content))
        return FALSE;
    // No size comes with the buffer, so the caller must provide room for this kind's whole record.
    LoadRecord(m_kind, content, record);
    return TRUE;
}

BOOL Client::GetSecInfo(int handle, BYTE* security)
{
    const OpenItem* item = Lookup(handle);
    if (!item)
        return FALSE;
    if (!security)
        return Fail(ERROR_INVALID_PARAMETER);
    ItemContent content;
    if (!Read(item->path, content))
        return FALSE;
    // The caller's buffer must have room for content.security.size() bytes.
    std::memcpy(security, content.security.data(), content.security.size());
    return TRUE;
}

// The common path of WriteFile and SetSecInfo. `edit` alters one record in the freshly read
// content and returns 0, or an error code that leaves the file untouched. The lock lasts until the
// return, so it spans the read, the edit and the replacement.
BOOL Client::Change(int handle, const std::function<DWORD(ItemContent&)>& edit)
{
    const OpenItem* item = Lookup(handle);
    if (!item)
        return FALSE;
    DWORD error = 0;
    const std::unique_ptr<ItemLock> lock =
        ItemLock::Change(item->path.hostDir, item->path.fileName, item->hold != nullptr, error);
    if (!lock)
        return Fail(error);
    // The file as it is now: another client may have changed the other record, and a
    // file that was renamed or deleted meanwhile is not brought back.
    ItemContent content;
    if (!Read(item->path, content))
        return FALSE;
    if (const DWORD refused = edit(content))
        return Fail(refused);
    return Replace(item->path, content);
}

BOOL Client::WriteFile(int handle, const BYTE* record)
{
    if (!record)
        return Fail(ERROR_INVALID_PARAMETER);
    return Change(handle, [&](ItemContent& content) { return StoreRecord(m_kind, record, content); });
}

BOOL Client::SetSecInfo(int handle, const BYTE* security)
{
    if (!security)
        return Fail(ERROR_INVALID_PARAMETER);
    return Change(handle, [&](ItemContent& content) { return StoreSecurity(security, content); });
}

BOOL Client::BuildLoginIndex()
{
    // FileNameOfLogin refreshes the index itself, so calling this beforehand is not a
    // precondition.
    m_logins.Refresh(m_dir.host);
    return TRUE;
}

BOOL Client::FileNameOfLogin(const char* login, char* buffer, DWORD* size)
{
    // The log-in must be non-empty and have its NUL within kCallerLoginSize bytes; the check reads
    // no further than that.
    if (!login || !*login || strnlen(login, kCallerLoginSize) == kCallerLoginSize)
        return Fail(ERROR_INVALID_PARAMETER);
    m_logins.Refresh(m_dir.host);
    const std::vector<std::string> files = m_logins.Find(login);
    if (files.empty())
        return Fail(ERROR_FILE_NOT_FOUND);
    // A log-in found in several files is an error of its own rather than a pick of the first.
    if (files.size() > 1)
        return Fail(VLIO_ERROR_LOGIN_AMBIGUOUS);
    // The file may have changed since the index was read: its log-in must still be this one.
    DWORD error = 0;
    const std::optional<ItemPath> path = PathInDirectory(m_dir.host, files.front(), error);
    ItemContent content;
    if (!path)
        return Fail(error);
    if (!Read(*path, content))
        return FALSE;
    // Both sides go through LoginIndex's key functions, so the comparison is between keys and not
    // between raw bytes.
    if (LoginIndex::KeyOf(content.record.data()) != LoginIndex::KeyOfText(login))
        return Fail(ERROR_FILE_NOT_FOUND);
    return ReplyText(path->windows, buffer, size, error) || Fail(error);
}

} // namespace vlio
