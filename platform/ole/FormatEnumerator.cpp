// The formats of a snapshot, walked by position; clones share the snapshot.
#include "FormatEnumerator.h"
#include "UnknownObject.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

using FormatList = std::shared_ptr<const std::vector<FORMATETC>>;

// The list is const and shared through the pointer, so a clone costs one reference and a position
// of its own. Advancing one enumerator never moves another.
class FormatEnumerator final : public vl::ole::UnknownObject<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    FormatEnumerator(FormatList formats, size_t position)
        : m_formats(std::move(formats))
        , m_position(position)
    {
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        // The count pointer may be left out only when asking for one format, where S_OK or S_FALSE
        // already tells whether it was delivered.
        if (!rgelt || (!pceltFetched && celt != 1))
            return E_INVALIDARG;
        // Clamped to what remains: with five formats, position 3 and celt 4, two are copied, the
        // position becomes 5 and the answer is S_FALSE.
        const size_t count = std::min<size_t>(celt, Left());
        std::copy_n(m_formats->begin() + m_position, count, rgelt);
        m_position += count;
        if (pceltFetched)
            *pceltFetched = ULONG(count);
        return count == celt ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override
    {
        const size_t count = std::min<size_t>(celt, Left());
        m_position += count;
        return count == celt ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_position = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** ppenum) override
    {
        if (!ppenum)
            return E_INVALIDARG;
        *ppenum = new (std::nothrow) FormatEnumerator(m_formats, m_position);
        return *ppenum ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Cannot wrap below zero, because Next and Skip never move the position past the end.
    size_t Left() const { return m_formats->size() - m_position; }

    const FormatList m_formats;
    size_t m_position;  // used by the thread that holds the enumerator
};

} // namespace

namespace vl::ole {

IEnumFORMATETC* NewFormatEnumerator(std::vector<FORMATETC> formats)
{
    // The vector came by value, so clearing the pointers leaves the caller's own list alone.
    for (FORMATETC& format : formats)
        format.ptd = nullptr;
    return new FormatEnumerator(std::make_shared<const std::vector<FORMATETC>>(std::move(formats)), 0);
}

} // namespace vl::ole
