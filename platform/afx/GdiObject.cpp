/*
 * Ties GDI handles to objects through the calling thread's map, which attaching, detaching and
 * lookup share. A handle with no object gets one from MakeStandIn; AttachCreated takes over new
 * handles, and DeleteObject ends both the tie and the handle.
 */
#include "GdiObject.h"

#include "Bitmap.h"
#include "Font.h"
#include "PenAndBrush.h"
#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

// The stand-in for a handle no object was attached to, of the class its kind asks for.
CGdiObject* MakeStandIn(HGDIOBJ hObject)
{
    // FromHandleAs uses dynamic_cast, so the class made here decides whether it gives an object or
    // NULL.
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    default: return new CGdiObject;
    }
}

} // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return AfxGetThreadState()->m_gdiMap.FromHandle(hObject, MakeStandIn);
}

CGdiObject* CGdiObject::FromHandlePermanent(HGDIOBJ hObject)
{
    return AfxGetThreadState()->m_gdiMap.LookupPermanent(hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    return AfxGetThreadState()->m_gdiMap.Attach(this, hObject);
}

HGDIOBJ CGdiObject::Detach()
{
    return AfxGetThreadState()->m_gdiMap.Detach(this);
}

BOOL CGdiObject::AttachCreated(HGDIOBJ hObject)
{
    if (Attach(hObject))
        return TRUE;
    if (hObject)
        ::DeleteObject(hObject);
    return FALSE;
}

BOOL CGdiObject::DeleteObject()
{
    // Detached first, so the map holds no entry for a handle value the system may use again.
    HGDIOBJ hObject = Detach();
    return hObject ? ::DeleteObject(hObject) : FALSE;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}
