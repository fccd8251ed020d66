// Window longs, texts and properties.
#include "user/Window.h"

#include "user/WindowSeams.h"
#include "user/desktop/RemoteWindow.h"

#include "kernel/AsciiCase.h"

#include <cstring>
#include <optional>

using namespace vl::user;

namespace {

// Reads the slot at `index` and, with `set`, writes it; `size` is the width extra bytes are
// read and written with. Returns the previous value.
std::optional<LONG_PTR> WindowField(HWND hwnd, int index, const LONG_PTR* set, size_t size)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return std::nullopt;
    if (index >= 0) {
        // The whole value must fit: with 12 extra bytes, an 8-byte access at index 4 ends at 12
        // and passes, while one at index 8 would end at 16 and is refused.
        if (static_cast<size_t>(index) + size > w->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return std::nullopt;
        }
        BYTE* at = &w->extra[static_cast<size_t>(index)];
        LONG_PTR previous = 0;
        // The offset need not be a multiple of the value's size, so memcpy moves the bytes instead
        // of a cast pointer. A 4-byte value is sign-extended into the result.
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
    // Exchanges a named slot whatever its type: the previous value is taken before the write, and
    // a null `set` makes it a plain read. `size` plays no part in these slots.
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
    // The cast to LONG sign-extends the style, so one with its top bit set, such as WS_POPUP
    // (0x80000000), comes back as -2147483648.
    case GWL_STYLE: return static_cast<LONG>(swap(w->style));
    case GWL_EXSTYLE: return static_cast<LONG>(swap(w->exStyle));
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

bool IsStyleSlot(int index)
{
    return index == GWL_STYLE || index == GWL_EXSTYLE;
}

// A window hears of a change of its styles before and after, as on the platform, so a
// control that draws by its style (a list view's view) repaints; the frame follows only
// with SetWindowPos(SWP_FRAMECHANGED). The messages are sent outside the window lock.
std::optional<LONG_PTR> SetStyleField(HWND hwnd, int index, LONG_PTR value, size_t size)
{
    const std::optional<LONG_PTR> current = WindowField(hwnd, index, nullptr, size);
    // A failed read or an equal style goes through the plain call, with no message sent.
    if (!current || static_cast<DWORD>(*current) == static_cast<DWORD>(value))
        return WindowField(hwnd, index, &value, size);
    STYLESTRUCT change{static_cast<DWORD>(*current), static_cast<DWORD>(value)};
    SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The receiver may have edited styleNew; what it left there is what gets stored.
    const LONG_PTR chosen = static_cast<LONG>(change.styleNew);
    const std::optional<LONG_PTR> previous = WindowField(hwnd, index, &chosen, size);
    // The lock was free during the message, so the style may have moved on: `previous` is what the
    // write really replaced, and styleOld is refreshed from it. If the receiver put the old style
    // back, nothing changed and WM_STYLECHANGED is not sent.
    if (previous && static_cast<DWORD>(*previous) != change.styleNew) {
        change.styleOld = static_cast<DWORD>(*previous);
        SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    }
    return previous;
}

// Turns a failure into 0, which by itself looks the same as a slot that held 0. Only writes to the
// two style slots take the path with messages.
LONG_PTR AccessField(HWND hwnd, int index, const LONG_PTR* set, size_t size)
{
    if (set && IsStyleSlot(index))
        return SetStyleField(hwnd, index, *set, size).value_or(0);
    return WindowField(hwnd, index, set, size).value_or(0);
}

// A LONG cannot carry a pointer here, so those slots are refused to the 32-bit calls.
bool IsPointerSlot(int index)
{
    // GWLP_HWNDPARENT stays open to the 32-bit calls, because a window handle fits in 31 bits.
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
    // Widening keeps the sign, so -1 reaches WindowField as a LONG_PTR of -1. For extra bytes it
    // is narrowed again there and four bytes are written.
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
    // The text goes through the window procedure, so a control can handle it in its own way; a
    // null text is sent as an empty string.
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    buffer[0] = '\0';
    // Asked before IsWindow, which also accepts another process's windows: their caption comes
    // from the desktop record and no message is sent.
    if (desktop::IsRemoteHandle(hwnd)) {
        const std::optional<desktop::WindowRecord> record = desktop::RemoteRecord(hwnd);
        return record ? CopyTextCut(record->caption, buffer, bufferMax) : 0;
    }
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferMax), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    if (desktop::IsRemoteHandle(hwnd)) {
        const std::optional<desktop::WindowRecord> record = desktop::RemoteRecord(hwnd);
        return record ? static_cast<int>(record->caption.size()) : 0;
    }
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
    // Atom 49152 becomes "#49152" and the name "MyProp" becomes "myprop". A null name would pass
    // as atom 0, so the callers turn it away first.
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
    // Setting a name again replaces the old handle without closing it.
    w->props[PropertyKey(name)] = data;
    return TRUE;
}

namespace {

// Finds and, for `remove`, erases under one lock, so two threads removing the same name cannot
// both get its handle. A null result covers a bad window, a null name, a missing property and one
// whose data is null.
HANDLE TakeProp(HWND hwnd, LPCSTR name, bool remove)
{
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropertyKey(name));
    if (it == w->props.end())
        return nullptr;
    HANDLE data = it->second;
    if (remove)
        w->props.erase(it);
    return data;
}

} // namespace

HANDLE GetPropA(HWND hwnd, LPCSTR name)
{
    return TakeProp(hwnd, name, false);
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name)
{
    return TakeProp(hwnd, name, true);
}
