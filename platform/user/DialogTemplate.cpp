// Building a dialog from its template: the font and the dialog units it gives, the
// dialog window, its controls, WM_INITDIALOG and the first focus.
#include "user/DialogState.h"

#include "user/Window.h"
#include "user/WindowSeams.h"

#include "kernel/ModuleResources.h"
#include "kernel/modules.h"

#include "gdi/gdi.h"

#include <string>

using namespace vl::user;
using vl::kernel::DialogTemplate;

namespace {

// a * b / c rounded half away from zero, as the platform's MulDiv does.
int Scale(int a, int b, int c)
{
    // The product is formed in 64 bits so it cannot overflow before the division. Half of c is
    // added away from zero and the division then truncates: Scale(7, 6, 4) is (42 + 2) / 4 = 11,
    // and Scale(-7, 6, 4) is -11.
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

// Scales the edges rather than the size, so controls that touch in dialog units still touch in
// pixels. The pixel width may therefore vary with the position: with units.cx of 6, a width of 1
// is 2 pixels at x = 0 but 1 pixel (2 to 3) at x = 1.
RECT ToPixels(SIZE units, int x, int y, int cx, int cy)
{
    return DialogUnitsToPixels(units, {x, y, x + cx, y + cy});
}

// The negative height asks for a character height instead of a cell height. 8 points at 96 dpi
// give (768 + 36) / 72 = 11, so -11 is passed. The caller owns the font.
HFONT TemplateFont(const vl::kernel::DialogFont& f)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    DeleteDC(dc);
    return CreateFontA(-Scale(f.pointSize, dpi, 72), 0, 0, 0, f.weight ? f.weight : FW_NORMAL, f.italic, FALSE,
                       FALSE, f.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, f.face.c_str());
}

// The window rectangle around a client rectangle of this style.
RECT AroundClient(DWORD style, DWORD exStyle, RECT client)
{
    // Measures the frame on a large probe rectangle, then adds the same margins around the wanted
    // client area. If the probe's client is {3, 22, 997, 997}, a client of {0, 0, 200, 100}
    // becomes {-3, -22, 203, 103}.
    const RECT probe{0, 0, 1000, 1000};
    RECT inner;
    {
        Guard guard(Lock());
        inner = ClientFromStyle(style, exStyle, probe);
    }
    return {client.left - inner.left, client.top - inner.top, client.right + (probe.right - inner.right),
            client.bottom + (probe.bottom - inner.bottom)};
}

// Gives the top left corner; the window rectangle counts for its size alone, not for its position.
// DS_CENTER overrides the template's position.
POINT Placement(DWORD style, HWND owner, const RECT& window, POINT templatePos)
{
    const int cx = window.right - window.left, cy = window.bottom - window.top;
    if (style & DS_CENTER) {
        RECT area{0, 0, ScreenSize().cx, ScreenSize().cy};
        // A child, or a dialog without owner, is centred on the screen area set above. If
        // GetWindowRect succeeds, the owner's rectangle replaces it.
        if (owner && !(style & WS_CHILD))
            GetWindowRect(owner, &area);
        return {area.left + (area.right - area.left - cx) / 2, area.top + (area.bottom - area.top - cy) / 2};
    }
    // Template positions are relative to the owner's client area. A child's position stays that
    // way, and DS_ABSALIGN marks one already in screen coordinates, so neither is converted.
    if (owner && !(style & (WS_CHILD | DS_ABSALIGN)))
        ClientToScreen(owner, &templatePos);
    return templatePos;
}

// An ordinal travels as text in the "#number" form: id 5 becomes "#5".
std::string ItemText(const vl::kernel::ResourceRef& ref)
{
    return ref.isId ? "#" + std::to_string(ref.id) : ref.text;
}

// The controls, in template order, each with the dialog's font.
bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& t, SIZE units, HFONT font)
{
    for (const vl::kernel::DialogItem& item : t.items) {
        const RECT r = ToPixels(units, item.x, item.y, item.cx, item.cy);
        const std::string text = ItemText(item.text);
        // 0xFFFF is -1 in 16 bits; widening it keeps the id equal to IDC_STATIC.
        const LONG_PTR id = item.id == 0xFFFF ? -1 : item.id;
        // The menu argument is read as a control id just for child windows, so WS_CHILD is forced
        // on and WS_POPUP off whatever the template says.
        HWND control = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(),
                                       (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, dialog, reinterpret_cast<HMENU>(id), instance,
                                       item.extra.empty() ? nullptr : const_cast<BYTE*>(item.extra.data()));
        // Without DS_NOFAILCREATE the first failure ends the loop; controls made so far are left
        // for BuildDialog to remove with the dialog.
        if (!control && !(t.style & DS_NOFAILCREATE))
            return false;
        if (control && font)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

} // namespace

namespace vl::user {

// Four horizontal units make one average character width and eight vertical units one character
// height. With units {6, 13}, a 100 by 50 rectangle at the origin becomes 150 by 81.
RECT DialogUnitsToPixels(SIZE units, RECT r)
{
    return {Scale(r.left, units.cx, 4), Scale(r.top, units.cy, 8), Scale(r.right, units.cx, 4),
            Scale(r.bottom, units.cy, 8)};
}

// A null font measures the system font. The metrics start zeroed, so a failed query yields 1 by 1
// and the scale never collapses to zero.
SIZE BaseUnitsOf(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    return {tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1, tm.tmHeight > 0 ? tm.tmHeight : 1};
}

HWND BuildDialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal)
{
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto state = std::make_shared<DialogState>();
    if ((t.style & DS_SETFONT) && t.font.pointSize) {
        state->font = TemplateFont(t.font);
        state->ownsFont = state->font != nullptr;
    }
    // Every conversion below depends on these units, so the font has to exist first.
    state->baseUnits = BaseUnitsOf(state->font);

    // The window stays hidden while its controls are made and initialised; the template's own
    // WS_VISIBLE is looked at again at the end.
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD exStyle = t.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // DS_CONTROL turns the dialog into a frameless child page whose controls join the parent's tab
    // order. This must precede the frame calculation, which depends on the final styles.
    if (style & DS_CONTROL) {
        style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const RECT client = ToPixels(state->baseUnits, 0, 0, t.cx, t.cy);
    const RECT window = AroundClient(style, exStyle, client);
    const POINT at = Placement(style, owner, window, {Scale(t.x, state->baseUnits.cx, 4), Scale(t.y, state->baseUnits.cy, 8)});

    const std::string className = t.className.empty() ? WC_DIALOG : t.className;
    CREATESTRUCTA cs{};
    cs.lpCreateParams = reinterpret_cast<LPVOID>(param);
    cs.hInstance = instance;
    cs.hwndParent = owner;
    cs.cx = window.right - window.left;
    cs.cy = window.bottom - window.top;
    cs.x = at.x;
    cs.y = at.y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = t.caption.c_str();
    cs.lpszClass = className.c_str();
    cs.dwExStyle = exStyle;
    // Kept apart from the state, so the failure path below can delete the font whatever creation
    // did with the state.
    const HFONT font = state->font;
    const bool ownsFont = state->ownsFont;
    HWND dialog = CreateDialogWindow(cs, proc, state);
    if (!dialog) {
        if (ownsFont)
            DeleteObject(font);
        return nullptr;
    }
    if (font)
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!CreateControls(dialog, instance, t, state->baseUnits, font)) {
        // DestroyWindow may change the last error, so the one from the failed control is saved
        // across it.
        const DWORD error = GetLastError();
        DestroyWindow(dialog);
        SetLastError(error);
        return nullptr;
    }
    // The handler receives the first tab stop as wParam, and a nonzero result asks for the default
    // focus. It may also destroy the dialog, hence the check that follows.
    const LRESULT focusFirst = SendMessageA(
        dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(GetNextDlgTabItem(dialog, nullptr, FALSE)), param);
    if (!IsWindow(dialog))
        return nullptr;
    if (focusFirst) {
        // Looked up afresh, because WM_INITDIALOG may have disabled, hidden or removed the control
        // found before.
        if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE))
            FocusControl(dialog, first);
    }
    if (!modal && (t.style & WS_VISIBLE) && !state->ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

} // namespace vl::user

namespace {

// An empty result means failure. A missing resource sets no error here, while undecodable data
// sets ERROR_INVALID_DATA.
std::optional<DialogTemplate> LoadTemplate(HINSTANCE instance, LPCSTR name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    const std::optional<vl::kernel::ResourceData> data = vl::kernel::FindModuleResource(instance, name, RT_DIALOG);
    if (!data)
        return std::nullopt;
    std::optional<DialogTemplate> t = vl::kernel::DecodeDialog(data->data, data->size);
    if (!t)
        SetLastError(ERROR_INVALID_DATA);
    return t;
}

// A modal owner is a top-level window: a child given as owner stands for its top-level ancestor.
HWND ModalOwner(HWND owner)
{
    // An invalid handle passes through unchanged, so that BuildDialog refuses it with its own
    // error.
    if (!owner || !IsWindow(owner))
        return owner;
    Guard guard(Lock());
    return TopLevelOf(owner);
}

INT_PTR RunFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param)
{
    // Read before the build, which can move the focus; RunModalDialog gets the earlier value.
    const HWND focusBefore = GetFocus();
    owner = ModalOwner(owner);
    HWND dialog = BuildDialog(instance, t, owner, proc, param, true);
    if (!dialog)
        return -1;
    return RunModalDialog(dialog, owner, focusBefore);
}

} // namespace

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const std::optional<DialogTemplate> t = LoadTemplate(instance, templateName);
    return t ? BuildDialog(instance, *t, owner, proc, param, false) : nullptr;
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!dialog) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return BuildDialog(instance, *dialog, owner, proc, param, false);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const std::optional<DialogTemplate> t = LoadTemplate(instance, templateName);
    // Failure is -1, since 0 can be an ordinary dialog result.
    return t ? RunFromTemplate(instance, *t, owner, proc, param) : -1;
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!dialog) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return RunFromTemplate(instance, *dialog, owner, proc, param);
}
