// The data object over copies of global blocks: every answer hands out a fresh copy,
// so what a consumer does with its medium never reaches the source's data.
#include "MemoryDataObject.h"
#include "FormatEnumerator.h"
#include "StgMedium.h"

#include "kernel/globalmem.h"

#include <cstring>

namespace vl::ole {

namespace {

constexpr LONG kWholeContent = -1;

FORMATETC HGlobalFormat(CLIPFORMAT format, DWORD aspect)
{
    return FORMATETC{format, nullptr, aspect, kWholeContent, TYMED_HGLOBAL};
}

} // namespace

// The blocks are plain handles that the vector does not free by itself. Consumers hold copies of
// their own, so none of them loses data here.
MemoryDataObject::~MemoryDataObject()
{
    for (const Entry& entry : m_entries)
        GlobalFree(entry.data);
}

// The copy is made before Store takes the lock, and the caller keeps its own block whatever the
// result.
bool MemoryDataObject::AddData(CLIPFORMAT format, HGLOBAL data, DWORD aspect)
{
    HGLOBAL copy = CopyGlobalBlock(data);
    if (!copy)
        return false;
    Store(HGlobalFormat(format, aspect), copy);
    return true;
}

// Takes over `data`, which must be a block nobody else will free. Replacing in place keeps each
// pair of format and aspect unique, which Find relies on, and keeps the order in which formats
// were first added.
void MemoryDataObject::Store(const FORMATETC& format, HGLOBAL data)
{
    std::lock_guard lock(m_lock);
    for (Entry& entry : m_entries) {
        if (entry.format.cfFormat == format.cfFormat && entry.format.dwAspect == format.dwAspect) {
            GlobalFree(entry.data);
            entry.data = data;
            return;
        }
    }
    m_entries.push_back({format, data});
}

// `use` runs with the non-recursive mutex held, so it must not call back into a method that locks.
// In return, the block it reads cannot be freed by a Store on another thread.
template <class Use>
HRESULT MemoryDataObject::WithEntry(const FORMATETC* request, Use use) const
{
    std::lock_guard lock(m_lock);
    const Entry* entry = nullptr;
    const HRESULT hr = Find(request, entry);
    return FAILED(hr) ? hr : use(*entry);
}

// Call with m_lock held and use `found` only while it stays held, since Store may move the entries
// or free their blocks.
HRESULT MemoryDataObject::Find(const FORMATETC* request, const Entry*& found) const
{
    if (!request)
        return E_INVALIDARG;
    // The error grows more specific as the search gets closer: a format not held gives
    // DV_E_FORMATETC, a held one under another aspect DV_E_DVASPECT. An aspect mismatch does not
    // end the loop, as a later entry may have the right one.
    HRESULT why = DV_E_FORMATETC;
    for (const Entry& entry : m_entries) {
        if (entry.format.cfFormat != request->cfFormat)
            continue;
        if (entry.format.dwAspect != request->dwAspect)
            why = DV_E_DVASPECT;
        else if (request->lindex != kWholeContent)
            return DV_E_LINDEX;
        else if (!(request->tymed & TYMED_HGLOBAL))
            return DV_E_TYMED;
        else {
            // tymed is a mask of acceptable media, so a request for HGLOBAL or a stream together
            // is answered with the HGLOBAL.
            found = &entry;
            return S_OK;
        }
    }
    return why;
}

HRESULT MemoryDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium)
{
    if (!pmedium)
        return E_INVALIDARG;
    // The medium is written only once the copy exists, so a failure leaves it as it was. Clearing
    // it first leaves pUnkForRelease null, which makes ReleaseStgMedium free the copy itself.
    return WithEntry(pformatetcIn, [pmedium](const Entry& entry) {
        HGLOBAL copy = CopyGlobalBlock(entry.data);
        if (!copy)
            return E_OUTOFMEMORY;
        *pmedium = STGMEDIUM{};
        pmedium->tymed = TYMED_HGLOBAL;
        pmedium->hGlobal = copy;
        return S_OK;
    });
}

HRESULT MemoryDataObject::GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium)
{
    if (!pmedium)
        return E_INVALIDARG;
    if (pmedium->tymed != TYMED_HGLOBAL || !pmedium->hGlobal)
        return DV_E_TYMED;
    return WithEntry(pformatetc, [pmedium](const Entry& entry) {
        const SIZE_T size = GlobalSize(entry.data);
        // The caller's block is never resized. A larger one is accepted, and the bytes after
        // `size` keep their old content.
        if (GlobalSize(pmedium->hGlobal) < size)
            return STG_E_MEDIUMFULL;
        void* to = GlobalLock(pmedium->hGlobal);
        const void* from = GlobalLock(entry.data);
        if (to && from)
            std::memcpy(to, from, size);
        GlobalUnlock(entry.data);
        GlobalUnlock(pmedium->hGlobal);
        return to && from ? S_OK : E_UNEXPECTED;
    });
}

HRESULT MemoryDataObject::QueryGetData(FORMATETC* pformatetc)
{
    // Goes through the same search as GetData, so both refuse a request with the same error; only
    // the copying can still fail later.
    return WithEntry(pformatetc, [](const Entry&) { return S_OK; });
}

HRESULT MemoryDataObject::GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut)
{
    if (!pformatectIn || !pformatetcOut)
        return E_INVALIDARG;
    *pformatetcOut = *pformatectIn;
    // Target devices play no part in the stored data, so the answer is the request without one.
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT MemoryDataObject::SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease)
{
    if (!pformatetc || !pmedium)
        return E_INVALIDARG;
    if (pformatetc->lindex != kWholeContent)
        return DV_E_LINDEX;
    if (pmedium->tymed != TYMED_HGLOBAL || !pmedium->hGlobal)
        return DV_E_TYMED;
    // Copied even when fRelease is set, so the object never depends on a medium that has its own
    // release rule.
    HGLOBAL copy = CopyGlobalBlock(pmedium->hGlobal);
    if (!copy)
        return DV_E_STGMEDIUM;  // not a block, or no memory for its copy
    Store(HGlobalFormat(pformatetc->cfFormat, pformatetc->dwAspect), copy);
    // Comes last, after every step that can return an error, so a failed call leaves the medium
    // with the caller.
    if (fRelease)
        ReleaseStgMedium(pmedium);
    return S_OK;
}

HRESULT MemoryDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc)
{
    if (!ppenumFormatEtc)
        return E_INVALIDARG;
    *ppenumFormatEtc = nullptr;
    if (dwDirection == DATADIR_SET)
        return E_NOTIMPL;
    if (dwDirection != DATADIR_GET)
        return E_INVALIDARG;
    std::vector<FORMATETC> formats;
    {
        // Held just for copying the list. The enumerator then walks that snapshot, and formats
        // added later do not show up in it.
        std::lock_guard lock(m_lock);
        for (const Entry& entry : m_entries)
            formats.push_back(entry.format);
    }
    *ppenumFormatEtc = NewFormatEnumerator(std::move(formats));
    return S_OK;
}

HRESULT MemoryDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT MemoryDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT MemoryDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

} // namespace vl::ole
