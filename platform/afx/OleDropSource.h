// The framework's drop source: decides when a drag really starts (the mouse leaves the start
// rectangle, or the drag delay passes), when it drops or is cancelled, and the feedback.
// A source lives as long as its drag; the interface it offers counts no references.
#pragma once

#include "CmdTarget.h"
#include "Types.h"
#include "ole/dragdrop.h"

class CWnd;

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Escape or the cancel button pressed -> DRAGDROP_S_CANCEL (and the drag counts as not
    // started); the drop button released -> DRAGDROP_S_DROP once started, else cancel;
    // otherwise S_OK.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS: the layer's cursor does for every effect.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // With the mouse captured to pWnd, waits until the mouse leaves m_rectStartDrag or the
    // drag delay passes (TRUE), or the drop button is released, the cancel button pressed or
    // Escape pressed (FALSE).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    IDropSource* GetDropSourceInterface() { return &m_xDropSource; }

    BOOL m_bDragStarted;
    DWORD m_dwButtonCancel;  // MK_ flag of the button that cancels
    DWORD m_dwButtonDrop;    // MK_ flag of the button that drags, whose release drops
    CRect m_rectStartDrag;   // screen coordinates

    // Pixels around the press and milliseconds after it before a drag starts by itself.
    static const UINT nDragMinDist;
    static const UINT nDragDelay;

private:
    class XDropSource final : public IDropSource {
    public:
        explicit XDropSource(COleDropSource* outer) : m_outer(outer) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override
        {
            return m_outer->QueryContinueDrag(fEscapePressed, grfKeyState);
        }
        HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override { return m_outer->GiveFeedback(dwEffect); }

    private:
        COleDropSource* m_outer;
    };
    XDropSource m_xDropSource{this};
};
