// Blocks made from text and read back, for the data-object tests.
#pragma once

#include "kernel/globalmem.h"
#include "ole/ole.h"

#include <cstring>
#include <string>

namespace vl::test {

// The block holds just the characters, without a terminating zero: "hello" asks for five bytes.
// The caller owns the returned block and has to free it or hand it on.
inline HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    // An empty text has nothing to copy, so its block is never locked.
    if (!text.empty()) {
        std::memcpy(GlobalLock(block), text.data(), text.size());
        GlobalUnlock(block);
    }
    return block;
}

inline std::string BlockText(HGLOBAL block)
{
    // The length comes from the block and not from a terminator, so zero bytes inside the data
    // would be kept in the text.
    const SIZE_T size = GlobalSize(block);
    const char* data = static_cast<const char*>(GlobalLock(block));
    std::string text(data, data + size);
    GlobalUnlock(block);
    return text;
}

inline FORMATETC Format(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT,
                        LONG index = -1)
{
    return FORMATETC{format, nullptr, aspect, index, tymed};
}

// An object that counts its references, to see who releases what.
class CountedUnknown final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppvObject) override
    {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Reaching zero deletes nothing, so a test can keep the object on its stack and still read the
    // count afterwards.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    ULONG references = 1;
};

} // namespace vl::test
