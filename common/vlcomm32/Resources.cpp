// vlres and the strings and type-300 tables the suite's programs take from it.
#include "CommonApp.h"
#include "CommonStrings.h"
#include "vlcomm32.h"
#include "vlerrors.h"

#include "kernel/AsciiCase.h"
#include "kernel/LittleEndian.h"
#include "kernel/modules.h"
#include "user/listcontrols.h"
#include "user/msgbox.h"
#include "user/user.h"

#include <algorithm>
#include <string>

namespace {

const LPCSTR kTableType = MAKEINTRESOURCE(300);
// Item data from this value up means that there is none to store: 0xFFFF0000 and 0xFFFFFFFF are
// skipped, 0x0000FFFF is stored.
constexpr DWORD kNoItemData = 0xFFFF0000u;
constexpr int kItemTextSize = 64;

} // namespace

// When the load fails, the library set earlier stays in use and FALSE is returned.
extern "C" BOOL WINAPI LoadResourceDLL(BOOL showError)
{
    char dir[MAX_PATH + 1] = {};
    VLProgPathGet(dir, sizeof dir);
    // The directory already ends with a backslash, so the file name follows directly. With an
    // empty directory nothing is loaded, since a bare name would send LoadLibraryA through its
    // search path.
    HINSTANCE loaded = dir[0] ? LoadLibraryA((std::string(dir) + "vlres.dll").c_str()) : nullptr;
    if (!loaded) {
        if (showError) {
            char text[128] = {};
            // This text comes from the common library's own strings, because the library that
            // holds the others is the one that did not load.
            LoadStringA(GetCommonInstance(), IDS_NO_RESOURCE_LIBRARY, text, sizeof text);
            MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONEXCLAMATION);
        }
        return FALSE;
    }
    // A reload keeps one reference: the new one is taken before the old is given back.
    if (HINSTANCE previous = GetResourceInstance())
        FreeLibrary(previous);
    vlcomm::SetResourceInstance(loaded);
    return TRUE;
}

extern "C" void WINAPI UnloadResourceDLL(void)
{
    if (HINSTANCE loaded = GetResourceInstance()) {
        // The instance is cleared before the library is freed, so GetResourceInstance does not
        // hand out a freed handle; a second call finds nothing to do.
        vlcomm::SetResourceInstance(nullptr);
        FreeLibrary(loaded);
    }
}

extern "C" int WINAPI GetString(UINT id, LPSTR buffer, int size)
{
    return GetStringEx(nullptr, id, buffer, size);
}

// Success is exactly 1, which is what callers such as VLLoadLibrary compare with. An empty string
// counts as a failure, because LoadStringA returns 0 for it too.
extern "C" int WINAPI GetStringEx(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    if (LoadStringA(vlcomm::ResourcesOr(instance), id, buffer, size) > 0)
        return 1;
    return DspErrEx(instance, nullptr, VLERR_RESOURCE_LOAD, VLSEV_ERROR, 0, nullptr);
}

extern "C" LPVOID WINAPI GetPtrToRes(HINSTANCE instance, HGLOBAL* handle, UINT id)
{
    instance = vlcomm::ResourcesOr(instance);
    const HRSRC found = FindResourceA(instance, MAKEINTRESOURCE(id), kTableType);
    if (!found)
        return nullptr;
    const HGLOBAL loaded = LoadResource(instance, found);
    // Written only once the resource is found, so a caller should set its handle to null
    // beforehand.
    if (handle)
        *handle = loaded;
    return loaded ? LockResource(loaded) : nullptr;
}

extern "C" int WINAPI FreeRes(HGLOBAL handle)
{
    return FreeResource(handle) << 8;
}

// Fills the control from a table made of a WORD count and 6-byte entries, each a WORD string id
// and a DWORD of item data, then selects `selIndex`.
extern "C" int WINAPI LoadCBoxResourceEx(HINSTANCE instance, HWND control, UINT listId, int selIndex)
{
    instance = vlcomm::ResourcesOr(instance);
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    const bool isListBox = !vl::kernel::EqualsIgnoringAsciiCase(className, "combobox");

    // The table is read only as far as the resource reaches: a count larger than its
    // entries is cut to them.
    const HRSRC found = FindResourceA(instance, MAKEINTRESOURCE(listId), kTableType);
    HGLOBAL handle = nullptr;
    const BYTE* table = static_cast<const BYTE*>(GetPtrToRes(instance, &handle, listId));
    const DWORD size = found ? SizeofResource(instance, found) : 0;
    // The size test also protects the unsigned subtraction below, which would wrap for a resource
    // under 2 bytes.
    if (!table || size < 2)
        return DspErrEx(instance, GetParent(control), VLERR_RESOURCE_LOAD, VLSEV_ERROR, 0, nullptr);
    // A 20-byte resource has room for (20 - 2) / 6 = 3 entries, so a stated count of 5 becomes 3.
    const size_t count = std::min<size_t>(GetWord(table, 0), (size - 2) / 6);
    for (size_t i = 0; i < count; ++i) {
        const BYTE* entry = table + 2 + i * 6;
        ComboListBoxAddStringEx(isListBox ? 1 : 0, instance, control, GetWord(entry, 0),
                                GetDword(entry, 2));
    }
    FreeRes(handle);

    const UINT select = isListBox ? LB_SETCURSEL : CB_SETCURSEL;
    // LB_ERR and CB_ERR are both -1, so one test serves both kinds. An index outside the list
    // falls back to the first item.
    if (SendMessageA(control, select, static_cast<WPARAM>(selIndex), 0) == CB_ERR)
        SendMessageA(control, select, 0, 0);
    return 0;
}

extern "C" int WINAPI ComboListBoxAddStringEx(int isListBox, HINSTANCE instance, HWND control, UINT stringId,
                                              DWORD itemData)
{
    instance = vlcomm::ResourcesOr(instance);
    char text[kItemTextSize] = {};
    if (LoadStringA(instance, stringId, text, sizeof text) <= 0)
        return DspErrEx(instance, GetParent(control), VLERR_RESOURCE_LOAD, VLSEV_ERROR, 0, nullptr);
    // The data is attached at the index this message returns, because a sorting control may insert
    // the text anywhere.
    const LRESULT index =
        SendMessageA(control, isListBox ? LB_ADDSTRING : CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (index < 0)
        return DspErrEx(instance, GetParent(control), VLERR_LIST_ADD, VLSEV_WARNING, 0, nullptr);
    if (itemData >= kNoItemData)
        return static_cast<int>(index);
    // With item data the result is the reply to this message, not the item's index.
    return static_cast<int>(SendMessageA(control, isListBox ? LB_SETITEMDATA : CB_SETITEMDATA,
                                         static_cast<WPARAM>(index), static_cast<LPARAM>(itemData)));
}
