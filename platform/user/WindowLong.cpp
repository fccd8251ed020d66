// Window longs, texts and properties.
#include "user/Window.h"

#include "user/WindowSeams.h"

#include "kernel/AsciiCase.h"

#include <cstring>
#include <optional>

using namespace vl::user;

namespace vl::user {
void NotifyListeners(HWND hwnd, WindowChange change);  // WindowSeams.cpp
}

namespace {

// Reads the slot at `index` and, with `set`, writes it; `size` is the width extra bytes are
// read and written with. Returns the previous value.
std::optional<LONG_PTR> WindowField(HWND hwnd, int index, const LONG_PTR* set, size_t size, bool* styleChanged)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return std::nullopt;
    if (index >= 0) {
        if (static_cast<size_t>(index) + size > w->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return std::nullopt;
        }
        BYTE* at = &w->extra[static_cast<size_t>(index)];
        LONG_PTR previous = 0;
        if (size == sizeof(LONG)) {
            LONG value;
            std::memcpy(&value, at, sizeof value);
            previous = value;
            if (set) {
                value = static_cast<LONG>(*set);
                std::memcpy(at, &value, sizeof value);
            }
        } else {
            std::memcpy(&previous, at, sizeof previous);
            if (set)
                std::memcpy(at, set, sizeof *set);
        }
        return previous;
    }
    auto swap = [set](auto& slot) -> LONG_PTR {
        using T = std::remove_reference_t<decltype(slot)>;
        LONG_PTR previous;
        if constexpr (std::is_pointer_v<T>)
            previous = reinterpret_cast<LONG_PTR>(slot);
        else
            previous = static_cast<LONG_PTR>(slot);
        if (set) {
            if constexpr (std::is_pointer_v<T>)
                slot = reinterpret_cast<T>(*set);
            else
                slot = static_cast<T>(*set);
        }
        return previous;
    };
    switch (index) {
    case GWLP_WNDPROC: return swap(w->proc);
    case GWLP_HINSTANCE: return swap(w->instance);
    case GWLP_USERDATA: return swap(w->userData);
    case GWLP_ID: return swap(w->id);
    case GWL_STYLE:
        *styleChanged = set != nullptr;
        return static_cast<LONG>(swap(w->style));
    case GWL_EXSTYLE:
        *styleChanged = set != nullptr;
        return static_cast<LONG>(swap(w->exStyle));
    case GWLP_HWNDPARENT:
        // Sets the owner, as on the platform; a child's parent changes only through SetParent.
        if (w->style & WS_CHILD)
            return reinterpret_cast<LONG_PTR>(w->parent);
        return swap(w->owner);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return std::nullopt;
    }
}

LONG_PTR AccessField(HWND hwnd, int index, const LONG_PTR* set, size_t size)
{
    bool styleChanged = false;
    std::optional<LONG_PTR> previous = WindowField(hwnd, index, set, size, &styleChanged);
    if (styleChanged) {
        // The frame may have changed: the client area follows the new style.
        Guard guard(Lock());
        if (Window* w = FindWindowObject(hwnd))
            w->client = ClientFromStyle(w->style, w->exStyle, w->rect);
    }
    return previous.value_or(0);
}

// A LONG cannot carry a pointer here, so those slots are refused to the 32-bit calls.
bool IsPointerSlot(int index)
{
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE;
}

} // namespace

LONG GetWindowLongA(HWND hwnd, int index)
{
    if (IsPointerSlot(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(AccessField(hwnd, index, nullptr, sizeof(LONG)));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    if (IsPointerSlot(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    const LONG_PTR wide = value;
    return static_cast<LONG>(AccessField(hwnd, index, &wide, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    return AccessField(hwnd, index, nullptr, sizeof(LONG_PTR));
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    return AccessField(hwnd, index, &value, sizeof(LONG_PTR));
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const BOOL done = SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
    NotifyListeners(hwnd, WindowChange::Text);
    return done;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    buffer[0] = '\0';
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferMax), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

namespace {

// Names of properties compare as atoms do; an atom given as MAKEINTATOM is its own key.
std::string PropertyKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return vl::kernel::AsciiLower(name);
}

} // namespace

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return FALSE;
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    w->props[PropertyKey(name)] = data;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropertyKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropertyKey(name));
    if (it == w->props.end())
        return nullptr;
    HANDLE data = it->second;
    w->props.erase(it);
    return data;
}
