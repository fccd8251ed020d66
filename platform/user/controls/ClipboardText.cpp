#include "user/controls/ClipboardText.h"

#include "user/clipboard.h"

#include "kernel/globalmem.h"

#include <cstring>

namespace vl::user {

// While another opener has the clipboard, a paste finds nothing and a copy is lost, as
// for any program.
std::string ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return {};
    std::string text;
    HGLOBAL block = GetClipboardData(CF_TEXT);
    if (const char* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(std::string text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return;
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (OpenClipboard(nullptr)) {
        if (EmptyClipboard() && SetClipboardData(CF_TEXT, block))
            block = nullptr;
        CloseClipboard();
    }
    if (block)
        GlobalFree(block);
}

} // namespace vl::user
