// Window classes, keyed by name and module.
#include "user/Window.h"

#include "user/Atoms.h"
#include "user/desktop/RemoteWindow.h"

#include "kernel/AsciiCase.h"

#include <algorithm>
#include <cstring>

namespace vl::user {

namespace {

// Allocated once and never freed, so the table is still there for code that runs during static
// destruction. Callers hold Lock() while they use the reference.
std::vector<std::shared_ptr<WindowClass>>& Classes()
{
    static auto* classes = new std::vector<std::shared_ptr<WindowClass>>;  // guarded by Lock()
    return *classes;
}

// A value with only its low 16 bits in use is an atom, not a pointer, and must not be read as
// text. Null falls into this case as atom 0.
bool NameMatches(const WindowClass& c, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return kernel::EqualsIgnoringAsciiCase(c.name, name);
}

// The class `name` as a module sees it: its own first, then a global one.
std::vector<std::shared_ptr<WindowClass>>::iterator Lookup(LPCSTR name, HINSTANCE module)
{
    // The result is a place in the table, or its end(), and holds only while the lock is kept and
    // the table is unchanged.
    auto& classes = Classes();
    auto own = std::find_if(classes.begin(), classes.end(), [&](const auto& c) {
        return !c->global && c->module == module && NameMatches(*c, name);
    });
    if (own != classes.end())
        return own;
    return std::find_if(classes.begin(), classes.end(),
                        [&](const auto& c) { return c->global && NameMatches(*c, name); });
}

// Both registration calls end here. The test for an atom comes first and also catches null, so the
// name is read only when it is a real pointer. Failure returns 0 with the error set.
ATOM Register(const WNDCLASSEXA& wc)
{
    if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Guard guard(Lock());
    // A class registered without a module is global even without CS_GLOBALCLASS.
    const bool global = (wc.style & CS_GLOBALCLASS) || !wc.hInstance;
    auto& classes = Classes();
    // Names clash only within one scope: two modules may each have a "Panel" beside a global
    // "Panel", but a second global one is refused. Case makes no difference.
    const bool exists = std::any_of(classes.begin(), classes.end(), [&](const auto& c) {
        return NameMatches(*c, wc.lpszClassName) && (c->global == global) && (global || c->module == wc.hInstance);
    });
    if (exists) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = AddAtomName(c->name);
    c->module = wc.hInstance;
    c->global = global;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->wndExtra = wc.cbWndExtra;
    c->icon = wc.hIcon;
    c->smallIcon = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->menuName = wc.lpszMenuName;
    c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    classes.push_back(c);
    return c->atom;
}

// lpszClassName points into the class object, so it is good only as long as that object lives.
// cbSize is left as the caller had it.
void Describe(const WindowClass& c, WNDCLASSEXA* wc)
{
    wc->style = c.style;
    wc->lpfnWndProc = c.proc;
    wc->cbClsExtra = static_cast<int>(c.extra.size());
    wc->cbWndExtra = c.wndExtra;
    wc->hInstance = c.module;
    wc->hIcon = c.icon;
    wc->hCursor = c.cursor;
    wc->hbrBackground = c.background;
    wc->lpszMenuName = c.menuName;
    wc->lpszClassName = c.name.c_str();
    wc->hIconSm = c.smallIcon;
}

} // namespace

std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE module)
{
    // Refused here, because Lookup would take null for atom 0. The shared pointer returned keeps
    // the class alive for its holder even after it is unregistered.
    if (!name)
        return nullptr;
    Guard guard(Lock());
    auto it = Lookup(name, module);
    return it == Classes().end() ? nullptr : *it;
}

} // namespace vl::user

using namespace vl::user;

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*wc);
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The older structure has no small icon, so that is null; all else passes through unchanged to
    // the same checks.
    const WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                         wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                         wc->lpszClassName, nullptr};
    return Register(ex);
}

// When the module has no class of this name, Lookup falls back to a global one, and that is the
// one removed.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance)
{
    Guard guard(Lock());
    auto& classes = Classes();
    auto it = Lookup(className, instance);
    if (!className || it == classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // CreateWindowExA raises this count and ForgetWindow lowers it.
    if ((*it)->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    classes.erase(it);
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // FindClass takes the lock again, which works because it is recursive. Holding it here keeps
    // the fields steady while Describe copies them.
    Guard guard(Lock());
    std::shared_ptr<WindowClass> c = FindClass(className, instance);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    Describe(*c, wc);
    // Success is the class's atom rather than TRUE, so callers should test for nonzero.
    return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSEXA ex{};
    if (!GetClassInfoExA(instance, className, &ex))
        return FALSE;
    *wc = {ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
           ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

namespace vl::user {

// One byte is kept for the terminator: "Button" into a buffer of 5 gives "Butt" and returns 4. The
// size is tested while still signed, as zero minus one would become a huge size_t.
int CopyTextCut(std::string_view text, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    const size_t n = std::min(text.size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace vl::user

int GetClassNameA(HWND hwnd, LPSTR buffer, int bufferMax)
{
    // The name is copied under the lock, so the class may change or go before the text reaches the
    // caller's buffer.
    std::string name;
    if (desktop::IsRemoteHandle(hwnd)) {
        const std::optional<desktop::WindowRecord> record = desktop::RemoteRecord(hwnd);
        if (!record)
            return 0;
        name = record->className;
    } else {
        Guard guard(Lock());
        Window* w = CheckWindow(hwnd);
        if (!w)
            return 0;
        // A window without a class object answers with the name Windows gives the desktop's class.
        name = w->cls ? w->cls->name : std::string("#32769");
    }
    return CopyTextCut(name, buffer, bufferMax);
}

namespace {

// The class field at `index`; a value to store when `set`. Returns the previous value.
ULONG_PTR ClassField(HWND hwnd, int index, const LONG_PTR* set)
{
    // Windows of a class share one object, so a change shows for all of them, except the
    // procedure, which a window copied when it was made. A result of 0 may be a failure or a
    // stored zero.
    Guard guard(Lock());
    Window* w = CheckWindow(hwnd);
    if (!w)
        return 0;
    if (!w->cls) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    WindowClass& c = *w->cls;
    // One body for the handle and pointer fields of different types: it reads the slot as a number
    // and casts the new value back to the slot's own type.
    auto field = [&](auto& slot) {
        const auto previous = reinterpret_cast<ULONG_PTR>(slot);
        if (set)
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(*set);
        return previous;
    };
    if (index >= 0) {
        // The whole value must fit: with 16 class bytes and 8-byte values, index 8 is the last one
        // accepted, as 9 + 8 exceeds 16.
        if (static_cast<size_t>(index) + sizeof(ULONG_PTR) > c.extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        ULONG_PTR previous;
        // memcpy, because the index need not be aligned for a ULONG_PTR.
        std::memcpy(&previous, &c.extra[static_cast<size_t>(index)], sizeof previous);
        if (set)
            std::memcpy(&c.extra[static_cast<size_t>(index)], set, sizeof *set);
        return previous;
    }
    switch (index) {
    case GCLP_HBRBACKGROUND: return field(c.background);
    case GCLP_HCURSOR: return field(c.cursor);
    case GCLP_HICON: return field(c.icon);
    case GCLP_HICONSM: return field(c.smallIcon);
    case GCLP_WNDPROC: return field(c.proc);
    case GCLP_MENUNAME: return field(c.menuName);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.module);
    // A plain number, so it is handled apart from the pointer casts in `field`.
    case GCL_STYLE: {
        const ULONG_PTR previous = c.style;
        if (set)
            c.style = static_cast<UINT>(*set);
        return previous;
    }
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA: return c.extra.size();
    case GCW_ATOM: return c.atom;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
    }
}

} // namespace

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index)
{
    return ClassField(hwnd, index, nullptr);
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    return ClassField(hwnd, index, &value);
}
