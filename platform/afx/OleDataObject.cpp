/*
 * Wraps a data object received from elsewhere and asks it for formats. Attach, AttachClipboard and
 * the destructor all let go of the held object through Release, which honours the auto-release
 * flag. Queries without a held object answer FALSE or NULL.
 */
#include "OleDataObject.h"

#include "ole/StgMedium.h"
#include "ole/oleclipboard.h"

namespace {

constexpr DWORD kAnyMedium = TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI |
                             TYMED_MFPICT | TYMED_ENHMF;

FORMATETC Request(CLIPFORMAT cfFormat, const FORMATETC* lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc) {
        // Works on a copy, so the caller's structure stays unchanged; cfFormat replaces the format
        // named in it, and the tymed argument is not used.
        FORMATETC asked = *lpFormatEtc;
        asked.cfFormat = cfFormat;
        return asked;
    }
    return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
}

} // namespace

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    // Must run before the members change, because it needs the old object's own auto-release flag.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT held = m_lpDataObject;
    m_lpDataObject = nullptr;
    return held;
}

void COleDataObject::Release()
{
    // Detaching first clears the member, so a second Release finds nothing to release.
    LPDATAOBJECT held = Detach();
    if (held && m_bAutoRelease)
        held->Release();
}

BOOL COleDataObject::AttachClipboard()
{
    Release();
    LPDATAOBJECT clipboard = nullptr;
    if (FAILED(OleGetClipboard(&clipboard)))
        return FALSE;
    Attach(clipboard, TRUE);
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject)
        return FALSE;
    FORMATETC asked = Request(cfFormat, lpFormatEtc, kAnyMedium);
    return m_lpDataObject->QueryGetData(&asked) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject)
        return nullptr;
    FORMATETC asked = Request(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // Overrides the medium in the caller's structure too, as only a global block can be returned.
    asked.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium{};
    if (FAILED(m_lpDataObject->GetData(&asked, &medium)))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A block its giver keeps (pUnkForRelease) is copied, so the caller always owns the answer.
    HGLOBAL block = medium.pUnkForRelease ? vl::ole::CopyGlobalBlock(medium.hGlobal) : medium.hGlobal;
    // Without pUnkForRelease the block itself goes to the caller, so releasing the medium would
    // free what is being returned.
    if (medium.pUnkForRelease)
        ReleaseStgMedium(&medium);
    return block;
}
