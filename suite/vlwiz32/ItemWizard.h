// The new-item wizard that every item kind runs: a name page, then a page of the kind's
// essential settings, then the item file made through the kind's VLIO family.
#pragma once

#include "vlio/vlio.h"

#include <optional>
#include <string>

namespace vlwiz {

// The VLIO calls the wizard makes, of one family.
struct ItemFamily {
    decltype(&CallHost_RegisterClient) RegisterClient;
    decltype(&CallHost_UnregisterClient) UnregisterClient;
    decltype(&CallHost_GetLastError) GetLastError;
    decltype(&CallHost_CreateFile) CreateFile;
    decltype(&CallHost_GetRecInfo) GetRecInfo;
    decltype(&CallHost_ReadFile) ReadFile;
    decltype(&CallHost_WriteFile) WriteFile;
    decltype(&CallHost_CloseFile) CloseFile;
    decltype(&CallHost_DeleteFile) DeleteFile;
    const char* extension;
    size_t recordSize;
};

// One setting of the settings page and where it goes in the kind record: a NUL-terminated
// text of `size` bytes, or a WORD from `minimum` to `maximum`.
struct ItemField {
    enum class Type { Text, Number };
    Type type;
    size_t offset;
    size_t size = 0;
    WORD minimum = 0;
    WORD maximum = 0;
    WORD initial = 0;       // Number: shown when the page opens
    bool required = false;  // Text: the caller's log-in name, which may not be empty
};

struct ItemWizardKind {
    UINT texts;  // base of the kind's texts (IDS_WIZ_REMOTE_CONTROL ...)
    ItemFamily family;
    std::optional<ItemField> first = std::nullopt;
    std::optional<ItemField> second = std::nullopt;  // a secret: typed hidden
    // Whether another item of the directory already has the first field's text (the
    // caller's log-in name, which must name one account only); NULL: no such rule.
    bool (*firstTaken)(DWORD client, const std::string& text) = nullptr;
};

// 0 nothing made, 1 made, 2 made and to be used at once; see vlwiz32.h.
int RunItemWizard(const ItemWizardKind& kind, HWND owner, tagRECINFO* info, LPCSTR directory);

} // namespace vlwiz
