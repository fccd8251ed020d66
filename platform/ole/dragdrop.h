// The two parties of drag and drop: the source that decides how the drag goes on and
// what the cursor shows, and the target a window registers to receive drops.
#pragma once

#include "dataobject.h"
#include "user/keys.h"  // MK_* flags of grfKeyState

VL_DEFINE_GUID(IID_IDropSource, 0x00000121, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
VL_DEFINE_GUID(IID_IDropTarget, 0x00000122, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

typedef DWORD DROPEFFECT;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

typedef struct _POINTL {
    LONG x;
    LONG y;
} POINTL, *PPOINTL;

struct IDropSource : IUnknown {
    // S_OK to go on, DRAGDROP_S_DROP to drop, DRAGDROP_S_CANCEL to end without a drop.
    virtual HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
    // S_OK when it set the cursor itself, DRAGDROP_S_USEDEFAULTCURSORS otherwise.
    virtual HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) = 0;
};
typedef IDropSource* LPDROPSOURCE;

struct IDropTarget : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
    virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
};
typedef IDropTarget* LPDROPTARGET;

// Windows that take drops. The window keeps a reference to its target until it is revoked.
// CO_E_NOTINITIALIZED without OleInitialize, DRAGDROP_E_INVALIDHWND for a window that does
// not exist, DRAGDROP_E_ALREADYREGISTERED for one that has a target already.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
// DRAGDROP_E_NOTREGISTERED for a window without a target; a destroyed window's target is
// still let go.
HRESULT RevokeDragDrop(HWND hwnd);

// Runs the drag on the calling thread until the source ends it: the mouse is captured, each
// move finds the registered target under it (the window or its nearest ancestor with one)
// and the target's methods run on this thread. DRAGDROP_S_DROP with the target's effect
// (within `dwOKEffects`) when a target took the drop, DRAGDROP_S_CANCEL with
// DROPEFFECT_NONE otherwise; CO_E_NOTINITIALIZED without OleInitialize.
HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect);

namespace vl::ole {

// The target of `hwnd` or of its nearest ancestor that has one, with a reference for the
// caller; NULL when none has.
IDropTarget* DropTargetAt(HWND hwnd);

} // namespace vl::ole
