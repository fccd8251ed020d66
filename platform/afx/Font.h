// CFont: a font handle owned by a framework object.
#pragma once

#include "GdiObject.h"

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* FromHandle(HFONT hFont) { return FromHandleAs<CFont>(hFont); }

    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
    // Asks for a whole LOGFONTA, so pLogFont must point to room for one.
    int GetLogFont(LOGFONTA* pLogFont) const { return GetObject(sizeof(LOGFONTA), pLogFont); }

    // Lets a CFont be passed where GDI takes an HFONT; the object keeps the handle, so the
    // receiver must not delete it.
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
