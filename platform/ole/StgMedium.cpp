// Releasing storage media and copying the global blocks they carry.
#include "StgMedium.h"
#include "com.h"

#include "kernel/globalmem.h"

#include <cstring>

// When pUnkForRelease is set, that object is responsible for the storage, so the handle is not
// freed here as well. The medium is cleared at the end, which makes a second call harmless.
void ReleaseStgMedium(LPSTGMEDIUM pmedium)
{
    if (!pmedium)
        return;
    if (pmedium->pUnkForRelease) {
        pmedium->pUnkForRelease->Release();
    } else if (pmedium->tymed == TYMED_HGLOBAL && pmedium->hGlobal) {
        GlobalFree(pmedium->hGlobal);
    } else if (pmedium->tymed == TYMED_FILE) {
        CoTaskMemFree(pmedium->lpszFileName);
    }
    *pmedium = STGMEDIUM{};
}

namespace vl::ole {

// The result is a separate movable block that the caller must free, or null when the source cannot
// be locked.
HGLOBAL CopyGlobalBlock(HGLOBAL source)
{
    const void* from = GlobalLock(source);
    if (!from)
        return nullptr;
    const SIZE_T size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy) {
        std::memcpy(GlobalLock(copy), from, size);
        GlobalUnlock(copy);
    }
    GlobalUnlock(source);
    return copy;
}

} // namespace vl::ole
