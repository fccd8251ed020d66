/*
 * Presents the clipboard as an IDataObject that keeps no content of its own: each query, fetch or
 * enumeration asks the clipboard at that moment, so answers can change between calls. Requests
 * first pass one shared check, then reading content or listing formats happens inside a short open
 * and close of the clipboard. Storing data and advise connections are refused.
 */
#include "ClipboardDataObject.h"
#include "FormatEnumerator.h"
#include "StgMedium.h"
#include "UnknownObject.h"

#include "user/clipboard.h"

#include <vector>

namespace vl::ole {

namespace {

// Used both to check requests and to fill the enumerated formats, so an enumerated entry passes
// CheckRequest unchanged.
constexpr LONG kWholeContent = -1;

// The clipboard holds whole blocks of content only.
HRESULT CheckRequest(const FORMATETC* request)
{
    if (!request)
        return E_INVALIDARG;
    if (request->dwAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (request->lindex != kWholeContent)
        return DV_E_LINDEX;
    // `tymed` is a mask: a request for TYMED_HGLOBAL | TYMED_ISTREAM passes and is answered with a
    // global block.
    if (!(request->tymed & TYMED_HGLOBAL))
        return DV_E_TYMED;
    return S_OK;
}

// Runs `use` with the clipboard open, and closes it again.
template <class Use>
HRESULT WithOpenClipboard(Use use)
{
    if (!OpenClipboard(nullptr))
        return CLIPBRD_E_CANT_OPEN;
    // A return inside `use` leaves only the callable, so the clipboard is closed on its error
    // paths too.
    const HRESULT hr = use();
    CloseClipboard();
    return hr;
}

class ClipboardDataObject final : public UnknownObject<IDataObject, IID_IDataObject> {
public:
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override
    {
        if (!pmedium)
            return E_INVALIDARG;
        if (const HRESULT hr = CheckRequest(pformatetcIn); FAILED(hr))
            return hr;
        return WithOpenClipboard([&] {
            HGLOBAL held = GetClipboardData(pformatetcIn->cfFormat);
            if (!held)
                return DV_E_FORMATETC;
            // The block from GetClipboardData still belongs to the clipboard, so the caller is
            // handed a copy to own. `pmedium` stays untouched until the copy exists.
            HGLOBAL copy = CopyGlobalBlock(held);
            if (!copy)
                return E_OUTOFMEMORY;
            *pmedium = STGMEDIUM{};
            pmedium->tymed = TYMED_HGLOBAL;
            pmedium->hGlobal = copy;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override
    {
        if (const HRESULT hr = CheckRequest(pformatetc); FAILED(hr))
            return hr;
        // This check needs no open clipboard, so S_OK does not guarantee that a later GetData
        // succeeds.
        return IsClipboardFormatAvailable(pformatetc->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override
    {
        if (!ppenumFormatEtc)
            return E_INVALIDARG;
        *ppenumFormatEtc = nullptr;
        if (dwDirection != DATADIR_GET)
            return dwDirection == DATADIR_SET ? E_NOTIMPL : E_INVALIDARG;
        std::vector<FORMATETC> formats;
        const HRESULT hr = WithOpenClipboard([&] {
            // Zero starts the walk and also ends it; an empty clipboard yields an empty
            // enumerator, not an error.
            for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
                formats.push_back({static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, kWholeContent, TYMED_HGLOBAL});
            return S_OK;
        });
        if (FAILED(hr))
            return hr;
        *ppenumFormatEtc = NewFormatEnumerator(std::move(formats));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

} // namespace

IDataObject* NewClipboardDataObject()
{
    return new ClipboardDataObject;
}

} // namespace vl::ole
