// The framework's data source: blocks cached under clipboard formats, offered through the
// clipboard or a drag. It counts references: one is its creator's, and SetClipboard hands
// that one to the clipboard, so a source made with new is deleted when the clipboard lets go
// of it. A source on the stack serves a drag and must not go to the clipboard.
#pragma once

#include "CmdTarget.h"
#include "OleDropSource.h"
#include "ole/MemoryDataObject.h"

#include <atomic>

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // Takes hGlobal: the source owns it from now on, in place of an earlier block of the
    // format. Throws CMemoryException when the block cannot be kept.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);

    // The drag, until the source decides: OnBeginDrag first (with lpRectStartDrag, screen
    // coordinates, or a small square around the cursor), then the drag loop. The effect the
    // target chose, DROPEFFECT_NONE when nothing was dropped.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);
    // Puts the source on the clipboard, which takes the creator's reference; throws
    // COleException (the source unchanged and still the caller's) when the clipboard refuses.
    void SetClipboard();

    DWORD InternalAddRef();
    // Deletes the source at the last reference.
    DWORD InternalRelease();

private:
    class XDataObject;
    vl::ole::MemoryDataObject* m_pData;  // the cached blocks; one reference, this source's
    XDataObject* m_pInterface;           // answers for this source, counting its references
    std::atomic<DWORD> m_dwRef{1};
};
