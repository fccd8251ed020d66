// Help: the help file beside VLCOMM32, context help and What's This help of a dialog.
#include "CommonApp.h"
#include "HelpIds.h"
#include "vlcomm32.h"
#include "vlstrings.h"

#include "k32util7.h"
#include "kernel/modules.h"
#include "user/winhelp.h"

#include <cstring>
#include <mutex>
#include <string>

namespace {

// Built on the first lookup; pages of the shell extension look up from several threads.
struct HelpIdMap {
    std::mutex lock;  // guards map
    CMapWordToPtr map{10};
};

// Never destroyed: the library empties it at detach, which comes after static destruction.
HelpIdMap& Map()
{
    static HelpIdMap* helpIds = new HelpIdMap;
    return *helpIds;
}

// The help file: VLCOMM32's directory joined with string 267 (left out when missing).
std::string HelpPath()
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(GetCommonInstance(), path, MAX_PATH);
    NameStripFile(path);
    char name[MAX_PATH + 1] = {};
    if (LoadStringA(GetResourceInstance(), IDS_HELP_FILE, name, sizeof name) > 0)
        NameAppendFile(path, name);
    return path;
}

} // namespace

namespace vlcomm {

void ClearHelpIds()
{
    HelpIdMap& helpIds = Map();
    std::lock_guard guard(helpIds.lock);
    helpIds.map.RemoveAll();
}

} // namespace vlcomm

extern "C" int WINAPI HelpFileName(LPSTR buffer, int size)
{
    const std::string path = HelpPath();
    if (!buffer || size <= 0)
        return static_cast<int>(path.size()) + 1;
    // Always terminated: a path that does not fit is cut to size - 1 characters.
    const size_t n = std::min(path.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n) + 1;
}

extern "C" BOOL WINAPI HelpContext(HWND window, DWORD context)
{
    std::string path = HelpPath();
    if (path.empty())
        return FALSE;
    char suffix[64] = {};
    if (LoadStringA(GetResourceInstance(), IDS_HELP_WINDOW, suffix, sizeof suffix) > 0)
        path += suffix;
    return WinHelpA(window, path.c_str(), HELP_CONTEXT, context);
}

extern "C" BOOL WINAPI HelpContextMenu(HWND control, UINT dialogId)
{
    const DWORD* pairs = WhatsThisHelpIds(dialogId);
    const std::string path = HelpPath();
    // Without a table the help engine would read a NULL table.
    if (!pairs || path.empty())
        return FALSE;
    return WinHelpA(control, path.c_str(), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(pairs));
}

extern "C" const DWORD* WINAPI WhatsThisHelpIds(UINT dialogId)
{
    if (dialogId > 0xFFFF)
        return nullptr;
    HelpIdMap& helpIds = Map();
    std::lock_guard guard(helpIds.lock);
    if (helpIds.map.IsEmpty()) {
        TRY {
            for (const vlcomm::HelpIdTable& table : vlcomm::HelpIdTables())
                helpIds.map.SetAt(table.dialog, const_cast<DWORD*>(table.pairs));
        }
        CATCH(CMemoryException, e) {
            // The lookup uses what was added.
            e->Delete();
        }
        END_CATCH
    }
    void* pairs = nullptr;
    return helpIds.map.Lookup(static_cast<WORD>(dialogId), pairs) ? static_cast<const DWORD*>(pairs) : nullptr;
}
