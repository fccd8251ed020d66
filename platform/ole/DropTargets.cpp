// The windows of this process that take drops, and their targets.
#include "dragdrop.h"
#include "com.h"

#include "user/user.h"

#include <map>
#include <mutex>

namespace {

struct TargetTable {
    std::mutex lock;  // guards targets; never held while a target is called or released
    std::map<HWND, IDropTarget*> targets;  // each holds a reference
};

TargetTable& Table()
{
    static auto* table = new TargetTable;  // lives as long as the process
    return *table;
}

} // namespace

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget)
{
    if (!vl::ole::IsOleInitialized())
        return CO_E_NOTINITIALIZED;
    if (!pDropTarget)
        return E_INVALIDARG;
    if (!IsWindow(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    std::lock_guard guard(Table().lock);
    if (!Table().targets.try_emplace(hwnd, pDropTarget).second)
        return DRAGDROP_E_ALREADYREGISTERED;
    pDropTarget->AddRef();
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd)
{
    IDropTarget* target = nullptr;
    {
        std::lock_guard guard(Table().lock);
        auto it = Table().targets.find(hwnd);
        if (it == Table().targets.end())
            return IsWindow(hwnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
        target = it->second;
        Table().targets.erase(it);
    }
    target->Release();
    return S_OK;
}

namespace vl::ole {

IDropTarget* DropTargetAt(HWND hwnd)
{
    // Up through parents only: an owned pop-up is not part of its owner.
    for (HWND window = hwnd; window;
         window = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr) {
        std::lock_guard guard(Table().lock);
        auto it = Table().targets.find(window);
        if (it != Table().targets.end()) {
            it->second->AddRef();
            return it->second;
        }
    }
    return nullptr;
}

} // namespace vl::ole
