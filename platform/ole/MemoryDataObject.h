// A data object that keeps its own copy of a global block for each format it offers.
// Sources of the clipboard and of drag and drop build on it.
#pragma once

#include "UnknownObject.h"
#include "dataobject.h"

#include <mutex>
#include <vector>

namespace vl::ole {

class MemoryDataObject final : public UnknownObject<IDataObject, IID_IDataObject> {
public:
    // Starts empty, with one reference, the creator's.
    MemoryDataObject() = default;

    // Keeps a copy of `data` under the format and aspect, in place of an earlier one;
    // false when `data` is not a block or cannot be copied.
    bool AddData(CLIPFORMAT format, HGLOBAL data, DWORD aspect = DVASPECT_CONTENT);

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
    // Takes HGLOBAL media only; with fRelease the medium is released once it is copied,
    // and it stays the caller's on any failure.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;

private:
    struct Entry {
        FORMATETC format;
        HGLOBAL data;
    };

    ~MemoryDataObject() override;
    // S_OK with the entry that answers the request, or the DV_E_ error saying why none does.
    HRESULT Find(const FORMATETC* request, const Entry*& found) const;
    // Under the lock, `use(entry)` for the entry that answers the request, or Find's error.
    template <class Use>
    HRESULT WithEntry(const FORMATETC* request, Use use) const;
    void Store(const FORMATETC& format, HGLOBAL data);

    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;  // under m_lock; each block is owned here
};

} // namespace vl::ole
