/*
 * Offers cached memory blocks to the clipboard or a drag as an OLE data object. The inner
 * XDataObject forwards data calls to the MemoryDataObject and reference calls to the source, so a
 * reference taken on the interface keeps the whole source alive. The count starts at 1 for the
 * creator, and the release that brings it to 0 deletes the source. Blocks should be cached before
 * the source is offered, since requests are answered from the cache.
 */
#include "OleDataSource.h"
#include "Exceptions.h"
#include "OleException.h"
#include "Wnd.h"

#include "kernel/globalmem.h"
#include "ole/UnknownObject.h"
#include "ole/oleclipboard.h"
#include "user/user.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

// The source's face to the object model: its references are the source's, its data the
// source's cached blocks.
class COleDataSource::XDataObject final : public IDataObject {
public:
    explicit XDataObject(COleDataSource* outer) : m_outer(outer) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        return vl::ole::QueryOneInterface<IDataObject, IID_IDataObject>(this, riid, ppvObject);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_outer->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_outer->InternalRelease(); }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override { return Data()->GetData(f, m); }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* f, STGMEDIUM* m) override { return Data()->GetDataHere(f, m); }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override { return Data()->QueryGetData(f); }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override
    {
        return Data()->GetCanonicalFormatEtc(in, out);
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* f, STGMEDIUM* m, BOOL release) override
    {
        return Data()->SetData(f, m, release);
    }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override
    {
        return Data()->EnumFormatEtc(direction, out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* f, DWORD advf, IAdviseSink* sink, DWORD* connection) override
    {
        return Data()->DAdvise(f, advf, sink, connection);
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override { return Data()->DUnadvise(connection); }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override { return Data()->EnumDAdvise(out); }

private:
    IDataObject* Data() const { return m_outer->m_pData; }
    COleDataSource* m_outer;
};

COleDataSource::COleDataSource()
    : m_pData(new vl::ole::MemoryDataObject)
    , m_pInterface(new XDataObject(this))
{
}

COleDataSource::~COleDataSource()
{
    // The interface object has no count of its own and is deleted outright; the data object is
    // counted, so only this source's reference is given up.
    delete m_pInterface;
    m_pData->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    // Only the aspect is read from lpFormatEtc; the format comes from cfFormat, whatever the
    // structure names.
    const DWORD aspect = lpFormatEtc ? lpFormatEtc->dwAspect : static_cast<DWORD>(DVASPECT_CONTENT);
    const bool kept = m_pData->AddData(cfFormat, hGlobal, aspect);
    // The throw comes before GlobalFree, so on failure hGlobal has not been freed here.
    if (!kept)
        AfxThrowMemoryException();
    GlobalFree(hGlobal);  // the cache holds its own copy
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDropSource defaultSource;
    if (!pDropSource)
        pDropSource = &defaultSource;
    // A drag begun with the right button alone drops on its release; the left one cancels it.
    const bool rightDrag = GetKeyState(VK_RBUTTON) < 0 && GetKeyState(VK_LBUTTON) >= 0;
    // GetKeyState is negative while a button is down. With both buttons down, rightDrag is false,
    // so the left button drops and the right one cancels.
    pDropSource->m_dwButtonDrop = rightDrag ? MK_RBUTTON : MK_LBUTTON;
    pDropSource->m_dwButtonCancel = rightDrag ? MK_LBUTTON : MK_RBUTTON;
    if (lpRectStartDrag) {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    } else {
        POINT cursor{};
        GetCursorPos(&cursor);
        // Starts as the one pixel under the cursor and grows by nDragMinDist, 2, on each side: a
        // cursor at (100, 50) gives 98 to 103 by 48 to 53. The right and bottom edges lie outside,
        // so x = 102 is still within and 103 starts the drag.
        pDropSource->m_rectStartDrag = CRect(cursor.x, cursor.y, cursor.x + 1, cursor.y + 1);
        pDropSource->m_rectStartDrag.InflateRect(COleDropSource::nDragMinDist, COleDropSource::nDragMinDist);
    }
    HWND window = GetCapture();
    if (!window)
        window = GetFocus();
    // A press that ends or is cancelled before the drag starts never reaches the OLE drag loop.
    if (!pDropSource->OnBeginDrag(CWnd::FromHandle(window)))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(m_pInterface, pDropSource->GetDropSourceInterface(), dwEffects, &effect);
    // The effect counts only after a real drop; a cancelled or failed drag reports
    // DROPEFFECT_NONE.
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

void COleDataSource::SetClipboard()
{
    const HRESULT hr = OleSetClipboard(m_pInterface);
    if (hr != S_OK)
        AfxThrowOleException(hr);
    // The clipboard holds its own reference by now, so the count goes from 1 to 2 and back to 1,
    // and the clipboard's release can delete the source. The caller must not use the source
    // afterwards unless it holds another reference. After a throw this line is not reached and the
    // caller keeps its reference.
    InternalRelease();
}

DWORD COleDataSource::InternalAddRef()
{
    return ++m_dwRef;
}

DWORD COleDataSource::InternalRelease()
{
    // Keeps the result of the atomic decrement in a local: only one thread can see 0, and the
    // member no longer exists after the delete.
    const DWORD left = --m_dwRef;
    if (left == 0)
        delete this;
    return left;
}
