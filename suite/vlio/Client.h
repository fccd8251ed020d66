// One client of the engine: its kind, directory, settings, open files, enumeration and
// log-in index. Every operation of every family runs here, on the kind it was made for.
#pragma once

#include "ItemDirectory.h"
#include "ItemFile.h"
#include "ItemLock.h"
#include "LoginIndex.h"

#include <functional>
#include <map>
#include <memory>

namespace vlio {

class Client {
public:
    Client(const ItemKind& kind, ItemDirectory directory) : m_kind(kind), m_dir(std::move(directory)) {}

    const ItemKind& Kind() const { return m_kind; }

    // Settings. The engine shows no messages of its own; it keeps them for its callers.
    HWND promptParent = nullptr;
    BOOL secPrompt = TRUE;
    BOOL errorMsgs = TRUE;
    BOOL autoRename = TRUE;  // RenameFile gives the file the new display name too
    DWORD lastError = 0;

    // Records `code` as this client's and the thread's last error; returns false.
    bool Fail(DWORD code);
    // The same for the calls that return a file handle: -1.
    int FailHandle(DWORD code);

    BOOL SetDirectory(const char* directory);
    BOOL GetDirectory(char* buffer, DWORD* size);
    BOOL GetTemplateFileName(char* buffer, DWORD* size);
    BOOL FindFirst(const char* pattern, tagRECINFO* out);
    BOOL FindNext(tagRECINFO* out);
    BOOL CloneFile(const char* sourceFile, tagRECINFO* out);
    BOOL RenameFile(const char* fileName, const char* newName, tagRECINFO* out);
    BOOL DeleteFile(const char* fileName);
    int OpenFile(const char* fileName, DWORD flags);
    BOOL CloseFile(int handle);
    BOOL GetRecInfo(int handle, tagRECINFO* out);
    int CreateFile(const char* fileName, DWORD flags);
    BOOL ReadFile(int handle, BYTE* record);
    BOOL WriteFile(int handle, const BYTE* record);
    BOOL GetSecInfo(int handle, BYTE* security);
    BOOL SetSecInfo(int handle, const BYTE* security);
    BOOL BuildLoginIndex();
    BOOL FileNameOfLogin(const char* login, char* buffer, DWORD* size);

private:
    struct OpenItem {
        ItemPath path;
        std::string displayName;
        std::unique_ptr<ItemLock> hold;  // while opened with VLIO_HOLD_FOR_EDIT
    };

    OpenItem* Lookup(int handle);
    int Register(OpenItem item);
    // Reads the item behind `handle`, lets `edit` change it and replaces the file, all
    // while no one else changes it or holds it for editing.
    BOOL Change(int handle, const std::function<DWORD(ItemContent&)>& edit);
    // Reads an item file of this kind, or fails.
    bool Read(const ItemPath& path, ItemContent& content);
    bool Replace(const ItemPath& path, const ItemContent& content);
    // Makes a new item file in `hostDir` named after `stem` (numbered when taken) with
    // `content`, whose display name follows the same numbering. With `hold`, the editing
    // hold on the new file is taken before it appears.
    std::optional<OpenItem> PlaceNewFile(const std::string& hostDir, const std::string& stem, bool numbered,
                                         ItemContent content, bool hold);
    ItemContent DefaultContent(const std::string& displayName) const;
    std::optional<ItemPath> TemplatePath();

    const ItemKind& m_kind;
    ItemDirectory m_dir;
    std::map<int, OpenItem> m_open;
    std::vector<std::string> m_found;  // the enumeration FindFirst started
    size_t m_nextFound = 0;
    LoginIndex m_logins;
};

// The text of a length-and-buffer reply: *size is the capacity in and the length needed
// (with the NUL) out; a NULL buffer only asks. False with ERROR_INSUFFICIENT_BUFFER when
// the text does not fit.
bool ReplyText(const std::string& text, char* buffer, DWORD* size, DWORD& error);

} // namespace vlio
