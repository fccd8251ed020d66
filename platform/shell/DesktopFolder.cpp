// The desktop folder: the root of the namespace, whose children are the file system's
// paths. Parsing checks that the path exists; data objects carry the lists and the paths.
#include "shellfolder.h"

#include "kernel/errors.h"
#include "kernel/files.h"
#include "kernel/text.h"
#include "ole/MemoryDataObject.h"
#include "ole/UnknownObject.h"
#include "user/clipboard.h"
#include "user/dropfiles.h"

#include "kernel/globalmem.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first call only measures. With -1 as the length the count includes the NUL, so a two-letter
// ASCII text measures 3 and is cut back to 2 after converting.
std::optional<std::string> AnsiOf(LPCOLESTR text)
{
    const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), length, nullptr, nullptr);
    ansi.pop_back();  // its NUL
    return ansi;
}

// A block holding `bytes`; NULL when memory runs out.
HGLOBAL BlockOf(const std::string& bytes)
{
    // Moveable memory has a handle rather than an address, so it must be locked for the copy and
    // unlocked before it is passed on.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// The CIDA of lists relative to the desktop, whose own list is the empty one.
std::string IdListArray(UINT count, const LPCITEMIDLIST* lists)
{
    // The header is the count followed by count + 1 offsets, the first being the desktop's. For
    // one item it takes 12 bytes, so the desktop's list starts at 12 and the item's at 14.
    std::string bytes(sizeof(UINT) * (count + 2), '\0');
    std::memcpy(bytes.data(), &count, sizeof count);
    // The offset is taken before the list is appended, while the end of the bytes is still where
    // the list will start. The address from data() is fetched each time because appending can move
    // the buffer.
    const auto append = [&](UINT index, const void* list, size_t size) {
        const UINT offset = static_cast<UINT>(bytes.size());
        std::memcpy(bytes.data() + sizeof(UINT) * (index + 1), &offset, sizeof offset);
        bytes.append(static_cast<const char*>(list), size);
    };
    // An empty list is nothing but its ending size of 0.
    const USHORT desktop = 0;
    append(0, &desktop, sizeof desktop);
    for (UINT i = 0; i < count; ++i)
        append(i + 1, lists[i], vl::shell::IdListSize(lists[i]));
    return bytes;
}

// A data object offering the lists as "Shell IDList Array" and their paths as CF_HDROP.
HRESULT NewItemsDataObject(UINT count, const LPCITEMIDLIST* lists, void** ppv)
{
    std::vector<std::string> paths;
    // Every list is turned into a path before anything is allocated, so one bad list fails the
    // whole request with nothing to free. It also means IdListArray sees only lists whose size
    // IdListSize can tell.
    for (UINT i = 0; i < count; ++i) {
        const std::optional<std::string> path = vl::shell::PathOfIdList(lists[i]);
        if (!path)
            return E_INVALIDARG;
        paths.push_back(*path);
    }
    HGLOBAL array = BlockOf(IdListArray(count, lists));
    HGLOBAL files = vl::user::MakeDropFiles(paths);
    auto* data = new vl::ole::MemoryDataObject;
    // The chain stops at the first failure, so no data is added unless both blocks exist. Any
    // failure in it is reported as E_OUTOFMEMORY.
    const bool added = array && files &&
                       data->AddData(static_cast<CLIPFORMAT>(RegisterClipboardFormatA(CFSTR_SHELLIDLIST)), array) &&
                       data->AddData(CF_HDROP, files);
    GlobalFree(array);
    GlobalFree(files);
    if (!added) {
        data->Release();
        return E_OUTOFMEMORY;
    }
    *ppv = static_cast<IDataObject*>(data);
    return S_OK;
}

// The folder keeps no fields, so each call works from its arguments alone. ParseDisplayName turns
// a path into a list, and GetUIObjectOf takes such lists and wraps them in a data object; the
// other folder operations answer E_NOTIMPL.
class DesktopFolder final : public vl::ole::UnknownObject<IShellFolder, IID_IShellFolder> {
public:
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPOLESTR pszDisplayName, ULONG* pchEaten,
                                               LPITEMIDLIST* ppidl, ULONG* pdwAttributes) override
    {
        // The output is cleared before the remaining checks, so a caller finds NULL there after
        // any later failure.
        if (!ppidl)
            return E_INVALIDARG;
        *ppidl = nullptr;
        if (!pszDisplayName)
            return E_INVALIDARG;
        const std::optional<std::string> path = AnsiOf(pszDisplayName);
        // Building the list also checks the form of the path: one without a drive or with a ".."
        // component is turned away before the file system is asked.
        LPITEMIDLIST list = path ? vl::shell::IdListOfPath(*path) : nullptr;
        if (!list)
            return E_INVALIDARG;
        const DWORD attributes = GetFileAttributesA(path->c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // The error is saved before ILFree, since a later call may overwrite the thread's last
            // error.
            const HRESULT why = HRESULT_FROM_WIN32(GetLastError());
            ILFree(list);
            return why;
        }
        // The whole name is used or the call fails, so the count eaten is its full length, in wide
        // characters and not ANSI bytes.
        if (pchEaten)
            *pchEaten = static_cast<ULONG>(std::char_traits<OLECHAR>::length(pszDisplayName));
        // On entry this holds the bits the caller asks about, and the mask only clears bits.
        // Asking for SFGAO_FOLDER and SFGAO_FILESYSTEM on a plain file leaves SFGAO_FILESYSTEM
        // alone.
        if (pdwAttributes)
            *pdwAttributes &= SFGAO_FILESYSTEM | ((attributes & FILE_ATTRIBUTE_DIRECTORY) ? SFGAO_FOLDER : 0);
        *ppidl = list;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid, UINT*,
                                            void** ppv) override
    {
        if (!ppv)
            return E_INVALIDARG;
        *ppv = nullptr;
        // A data object is the one interface offered here, and the window and the reserved
        // argument are ignored.
        if (riid != IID_IDataObject)
            return E_NOINTERFACE;
        if (cidl == 0 || !apidl)
            return E_INVALIDARG;
        // The lists are taken as relative to the desktop, which for this root folder means
        // complete lists from the drive on.
        return NewItemsDataObject(cidl, apidl, ppv);
    }

    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, DWORD, IEnumIDList**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST*, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST, DWORD, _STRRET*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, LPCITEMIDLIST, LPCOLESTR, DWORD, LPITEMIDLIST*) override
    {
        return E_NOTIMPL;
    }
};

} // namespace

// Each call makes a new folder object, and the caller must release the reference it receives.
HRESULT SHGetDesktopFolder(IShellFolder** ppshf)
{
    if (!ppshf)
        return E_INVALIDARG;
    *ppshf = new DesktopFolder;
    return S_OK;
}
