// The OLE clipboard over the desktop's clipboard. Each thread that puts a source there has
// a hidden owner window: when another party empties the clipboard it hears so by
// WM_DESTROYCLIPBOARD, and the source is let go.
#include "oleclipboard.h"
#include "ClipboardDataObject.h"
#include "HelperWindow.h"
#include "StgMedium.h"
#include "com.h"

#include "kernel/globalmem.h"
#include "user/clipboard.h"

#include <mutex>

namespace {

constexpr char kOwnerClass[] = "VlOleClipboardOwner";

// The source whose data the clipboard holds, kept by this process.
struct HeldSource {
    std::mutex lock;  // guards the fields; never held while a source is called or released
    IDataObject* source = nullptr;
    HWND owner = nullptr;
    DWORD sequence = 0;  // the clipboard's sequence number once the source was rendered
};

HeldSource& Held()
{
    static auto* held = new HeldSource;  // lives as long as the process
    return *held;
}

// Lets go of the held source; only when `owner` put it, unless `owner` is NULL.
void ReleaseHeld(HWND owner)
{
    IDataObject* source = nullptr;
    {
        std::lock_guard guard(Held().lock);
        if (owner && Held().owner != owner)
            return;
        source = Held().source;
        Held().source = nullptr;
        Held().owner = nullptr;
    }
    if (source)
        source->Release();
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROYCLIPBOARD || message == WM_DESTROY)
        ReleaseHeld(hwnd);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Owned by its thread, which alone creates and reads it.
thread_local HWND t_owner = nullptr;

HWND ThreadOwner()
{
    if (!t_owner || !IsWindow(t_owner))
        t_owner = vl::ole::NewHelperWindow(kOwnerClass, OwnerProc);
    return t_owner;
}

// Puts every whole-content HGLOBAL format of `source` on the open clipboard.
HRESULT Render(IDataObject* source)
{
    IEnumFORMATETC* formats = nullptr;
    HRESULT hr = source->EnumFormatEtc(DATADIR_GET, &formats);
    if (FAILED(hr) || !formats)
        return FAILED(hr) ? hr : E_UNEXPECTED;
    FORMATETC offered;
    hr = S_OK;
    while (SUCCEEDED(hr) && formats->Next(1, &offered, nullptr) == S_OK) {
        if (!(offered.tymed & TYMED_HGLOBAL) || offered.dwAspect != DVASPECT_CONTENT)
            continue;
        FORMATETC request{offered.cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(source->GetData(&request, &medium)))
            continue;
        HGLOBAL copy = medium.tymed == TYMED_HGLOBAL ? vl::ole::CopyGlobalBlock(medium.hGlobal) : nullptr;
        ReleaseStgMedium(&medium);
        if (!copy)
            continue;
        if (!SetClipboardData(offered.cfFormat, copy)) {
            GlobalFree(copy);
            hr = CLIPBRD_E_CANT_SET;
        }
    }
    formats->Release();
    return hr;
}

} // namespace

HRESULT OleSetClipboard(LPDATAOBJECT pDataObj)
{
    if (!vl::ole::IsOleInitialized())
        return CO_E_NOTINITIALIZED;
    const HWND owner = ThreadOwner();
    if (!owner)
        return E_OUTOFMEMORY;
    if (!OpenClipboard(owner))
        return CLIPBRD_E_CANT_OPEN;
    if (!EmptyClipboard()) {
        CloseClipboard();
        return CLIPBRD_E_CANT_EMPTY;
    }
    ReleaseHeld(nullptr);  // the owner heard of it already when it was this thread's
    HRESULT hr = pDataObj ? Render(pDataObj) : S_OK;
    if (!CloseClipboard() && SUCCEEDED(hr))
        hr = CLIPBRD_E_CANT_CLOSE;
    if (FAILED(hr) || !pDataObj)
        return hr;
    pDataObj->AddRef();
    const DWORD sequence = GetClipboardSequenceNumber();
    std::lock_guard guard(Held().lock);
    Held().source = pDataObj;
    Held().owner = owner;
    Held().sequence = sequence;
    return S_OK;
}

HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj)
{
    if (!ppDataObj)
        return E_INVALIDARG;
    *ppDataObj = nullptr;
    if (!vl::ole::IsOleInitialized())
        return CO_E_NOTINITIALIZED;
    *ppDataObj = vl::ole::NewClipboardDataObject();
    return S_OK;
}

HRESULT OleFlushClipboard()
{
    if (!vl::ole::IsOleInitialized())
        return CO_E_NOTINITIALIZED;
    ReleaseHeld(nullptr);
    return S_OK;
}

HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj)
{
    const DWORD sequence = GetClipboardSequenceNumber();
    std::lock_guard guard(Held().lock);
    return pDataObj && Held().source == pDataObj && Held().sequence == sequence ? S_OK : S_FALSE;
}

namespace vl::ole {

void FlushClipboardOfThread()
{
    if (t_owner)
        ReleaseHeld(t_owner);
}

} // namespace vl::ole
