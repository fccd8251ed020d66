// Message boxes: the box laid out as a dialog template and run by the dialog manager,
// the owner rules, and the record and answerer that automation uses.
#include "user/MessageBoxIcons.h"
#include "user/ModalSeams.h"

#include "gdi/gdi.h"

#include <algorithm>
#include <atomic>
#include <mutex>

using namespace vl::user;
using vl::kernel::DialogItem;
using vl::kernel::DialogTemplate;

namespace {

constexpr WORD kTextId = 0xFFFF;
constexpr WORD kIconId = 0x0014;

struct ButtonKind {
    int id;
    const char* text;
};

// The buttons of each MB_ set, in the order they are shown.
const std::vector<ButtonKind>& ButtonSet(UINT set)
{
    // Indexed by the MB_ value itself, so the rows must stay in the order MB_OK (0) to
    // MB_RETRYCANCEL (5). There is no bounds check; IsValidType has to pass the type first.
    static const std::vector<ButtonKind> sets[] = {
        {{IDOK, "OK"}},
        {{IDOK, "OK"}, {IDCANCEL, "Cancel"}},
        {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}},
        {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}},
        {{IDYES, "&Yes"}, {IDNO, "&No"}},
        {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}},
    };
    return sets[set];
}

bool IsValidType(UINT type)
{
    const UINT icon = type & MB_ICONMASK;
    // The first test is what keeps ButtonSet within its table: a set value of 6 is above
    // MB_RETRYCANCEL and is refused. The last one refuses a type with both modality bits set.
    return (type & MB_TYPEMASK) <= MB_RETRYCANCEL && icon <= MB_ICONASTERISK &&
           (type & MB_DEFMASK) <= MB_DEFBUTTON4 && (type & MB_MODEMASK) != MB_MODEMASK;
}

// The records, shared by every thread that shows a box.
struct Seams {
    std::mutex lock;
    std::vector<MessageBoxRecord> records;
};

Seams& TheSeams()
{
    // Deliberately not a plain static: it is never deleted, so a box still open while the process
    // exits can use the lock and the records.
    static auto* seams = new Seams;
    return *seams;
}

std::atomic<int> g_beeps{0};

// What one box keeps while it runs; it lives on the stack of MessageBoxExA.
struct Box {
    MessageBoxRecord record;
    UINT type = 0;
    // The button that Enter presses and that gets the focus first.
    int defaultId = IDOK;
    std::vector<HWND> disabled;  // windows a task-modal box disabled, enabled again before it hides
    // Taken before any window is disabled, and used by End to give the focus back.
    HWND focusBefore = nullptr;
};

int PixelsToUnits(int pixels, int base, int per)
{
    // Rounds up so that nothing is cut off: with a base of 8 and 4 units to it, 32 pixels give 16
    // units and 33 give 17.
    return (pixels * per + base - 1) / base;
}

DialogItem Item(const char* className, DWORD style, WORD id, RECT units, std::string text)
{
    DialogItem item;
    item.className = className;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = id;
    item.x = static_cast<SHORT>(units.left);
    item.y = static_cast<SHORT>(units.top);
    item.cx = static_cast<SHORT>(units.right - units.left);
    item.cy = static_cast<SHORT>(units.bottom - units.top);
    item.text = vl::kernel::ResourceRef::Text(std::move(text));
    return item;
}

// The box in dialog units of the system font: icon and text side by side, the buttons
// centred in a row below, the text wrapped within five eighths of the screen.
DialogTemplate Layout(const Box& box)
{
    constexpr int margin = 7, buttonCx = 50, buttonCy = 14, buttonGap = 4;
    const LONG base = GetDialogBaseUnits();
    const int baseX = LOWORD(base), baseY = HIWORD(base);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    // DT_CALCRECT draws nothing and shrinks or extends the rectangle to the wrapped text.
    // DT_NOPREFIX matches the SS_NOPREFIX of the control below, so an ampersand is measured as the
    // character it is shown as.
    DrawTextA(dc, box.record.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    // The old font goes back in before the DC is deleted, so that no stock object is left selected
    // in it.
    SelectObject(dc, oldFont);
    DeleteDC(dc);

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_NOIDLEMSG;
    t.exStyle = (box.type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    t.caption = box.record.caption;

    int textX = margin, contentCy = 0;
    if (box.record.icon) {
        const int iconPx = GetSystemMetrics(SM_CXICON);
        const int iconCx = PixelsToUnits(iconPx, baseX, 4), iconCy = PixelsToUnits(iconPx, baseY, 8);
        t.items.push_back(Item("Static", SS_ICON, kIconId, {margin, margin, margin + iconCx, margin + iconCy}, ""));
        textX += iconCx + margin;
        contentCy = iconCy;
    }
    // The spare unit leaves the control slightly wider than the measured line, so it does not wrap
    // once more when drawn.
    const int textCx = PixelsToUnits(text.right - text.left, baseX, 4) + 1;
    const int textCy = PixelsToUnits(text.bottom - text.top, baseY, 8);
    contentCy = std::max(contentCy, textCy);
    // Centres text that is shorter than the icon: 8 units beside an icon of 16 start at 7 + (16 -
    // 8) / 2 = 11. Taller text starts at the margin.
    const int textY = margin + (contentCy - textCy) / 2;
    t.items.push_back(Item("Static", SS_LEFT | SS_NOPREFIX | WS_GROUP, kTextId,
                           {textX, textY, textX + textCx, textY + textCy}, box.record.text));

    const int count = static_cast<int>(box.record.buttons.size());
    // Three buttons take 3 * 50 + 2 * 4 = 158 units, so their box is at least 172 wide with its
    // margins, however short the text.
    const int rowCx = count * buttonCx + (count - 1) * buttonGap;
    t.cx = static_cast<SHORT>(std::max(textX + textCx + margin, rowCx + 2 * margin));
    const int rowY = margin + contentCy + margin;
    t.cy = static_cast<SHORT>(rowY + buttonCy + margin);
    int x = (t.cx - rowCx) / 2;
    for (size_t i = 0; i < box.record.buttons.size(); ++i) {
        const int id = box.record.buttons[i];
        // The help button belongs to no set, so the search below leaves this label in place for
        // it.
        const char* label = "Help";
        for (const ButtonKind& kind : ButtonSet(box.type & MB_TYPEMASK)) {
            if (kind.id == id)
                label = kind.text;
        }
        // The first button starts a new group, which lets the arrow keys move among the buttons
        // without reaching the text.
        const DWORD style = WS_TABSTOP | (id == box.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        t.items.push_back(Item("Button", style, static_cast<WORD>(id), {x, rowY, x + buttonCx, rowY + buttonCy}, label));
        x += buttonCx + buttonGap;
    }
    return t;
}

// Keeps the whole box on the screen, however long its text.
void KeepOnScreen(HWND dialog)
{
    RECT r;
    GetWindowRect(dialog, &r);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // The limit at 0 is applied last, so a box larger than the screen keeps its top left corner
    // visible: 1000 pixels on a screen of 800 gives min(left, -200), then 0.
    const int x = std::max(0, std::min(static_cast<int>(r.left), cx - (r.right - r.left)));
    const int y = std::max(0, std::min(static_cast<int>(r.top), cy - (r.bottom - r.top)));
    if (x != r.left || y != r.top)
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EnableAgain(Box& box)
{
    for (HWND w : box.disabled) {
        // A window may have been destroyed while the box was up.
        if (IsWindow(w))
            EnableWindow(w, TRUE);
    }
    // Emptying the list makes a second call harmless; MessageBoxExA calls this again after End has
    // done so.
    box.disabled.clear();
}

void End(HWND dialog, Box& box, int id)
{
    // Noted first, because EnableAgain empties the list.
    const bool gaveBackFocus = !box.disabled.empty();
    // Before EndDialog: if the thread's windows were still disabled when the box hides, none of
    // them could be activated in its place.
    EnableAgain(box);
    EndDialog(dialog, id);
    // A task-modal box disabled the window that had the focus, so the dialog manager could
    // not give it back.
    if (gaveBackFocus && box.focusBefore && IsWindow(box.focusBefore) && IsWindowEnabled(box.focusBefore))
        SetFocus(box.focusBefore);
}

bool Has(const Box& box, int id)
{
    return std::find(box.record.buttons.begin(), box.record.buttons.end(), id) != box.record.buttons.end();
}

void SendHelp(HWND dialog)
{
    const HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner)
        return;
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = dialog;
    GetCursorPos(&info.MousePos);
    // The box's owner gets the help request, with the box as the item asked about; the box stays
    // open.
    SendMessageA(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void OnCommand(HWND dialog, Box& box, int id)
{
    if (id == IDHELP && Has(box, IDHELP)) {
        SendHelp(dialog);
        return;
    }
    // Esc and the close box: Cancel where the set has one, OK for a box with OK alone.
    if (id == IDCANCEL && !Has(box, IDCANCEL))
        id = (box.type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
    // A Yes/No box has no Cancel, so Esc becomes 0 here and is ignored: the user has to pick a
    // button.
    if (id && Has(box, id))
        End(dialog, box, id);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive before WM_INITDIALOG has stored the pointer, hence the check
    // under WM_COMMAND.
    Box* box = reinterpret_cast<Box*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // The handles are filled in before the record is copied into the list below, since later
        // changes to this one do not reach the copy.
        box->record.box = dialog;
        box->record.owner = GetWindow(dialog, GW_OWNER);
        // Layout adds the icon control only when the type asks for an icon.
        if (HWND icon = GetDlgItem(dialog, kIconId))
            SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(MessageBoxIcon(box->record.icon)), 0);
        KeepOnScreen(dialog);
        SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(box->defaultId), 0);
        SetFocus(GetDlgItem(dialog, box->defaultId));
        if (box->type & MB_SETFOREGROUND)
            SetForegroundWindow(dialog);
        if (box->record.icon)
            MessageBeep(box->record.icon);
        Seams& seams = TheSeams();
        // Locked last, so the messages sent above run without it and may lead to code that reads
        // the records.
        std::lock_guard<std::mutex> guard(seams.lock);
        seams.records.push_back(box->record);
        // FALSE tells the dialog manager to leave the focus on the default button, where it was
        // set above.
        return FALSE;
    }
    case WM_COMMAND:
        if (box)
            OnCommand(dialog, *box, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// With MB_TASKMODAL and no owner: every enabled top-level window of this thread.
std::vector<HWND> DisableThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM list) {
        // Windows that were disabled already are left out, so they are still disabled after the
        // box has gone.
        if (IsWindowEnabled(w))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    // Done after the enumeration has finished, since disabling a window sends it messages that
    // could change the set of windows.
    for (HWND w : windows)
        EnableWindow(w, FALSE);
    return windows;
}

} // namespace

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD)
{
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!IsValidType(type)) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    Box box;
    box.type = type;
    box.record.caption = caption ? caption : "Error";
    box.record.text = text ? text : "";
    box.record.type = type;
    box.record.icon = type & MB_ICONMASK;
    for (const ButtonKind& kind : ButtonSet(type & MB_TYPEMASK))
        box.record.buttons.push_back(kind.id);
    if (type & MB_HELP)
        box.record.buttons.push_back(IDHELP);
    // The MB_DEFBUTTON values are multiples of MB_DEFBUTTON2, so MB_DEFBUTTON3 gives index 2. On
    // an OK/Cancel box that is past the end and the first button is used; with MB_HELP it is the
    // help button, which is why that is added beforehand.
    const size_t defaultIndex = (type & MB_DEFMASK) / MB_DEFBUTTON2;
    box.defaultId = box.record.buttons[defaultIndex < box.record.buttons.size() ? defaultIndex : 0];

    // Read before the windows are disabled, as disabling the focused one takes the focus from it.
    box.focusBefore = GetFocus();
    if (!owner && (type & MB_MODEMASK) == MB_TASKMODAL)
        box.disabled = DisableThreadWindows();
    const DialogTemplate t = Layout(box);
    const INT_PTR result = DialogBoxIndirectParamA(nullptr, &t, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    EnableAgain(box);  // WM_QUIT ended the box, or it never showed
    // No button was chosen; if the box had been shown, its record keeps an answer of 0.
    if (result <= 0)
        return 0;
    box.record.answer = static_cast<int>(result);
    Seams& seams = TheSeams();
    std::lock_guard<std::mutex> guard(seams.lock);
    // Searched from the newest back and only among unanswered records, because a window handle can
    // be used again after an earlier box is destroyed.
    const auto shown = std::find_if(seams.records.rbegin(), seams.records.rend(),
                                    [&](const MessageBoxRecord& r) { return r.box == box.record.box && !r.answer; });
    if (shown != seams.records.rend())
        shown->answer = box.record.answer;
    return box.record.answer;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBoxExA(owner, text, caption, type, 0);
}

BOOL MessageBeep(UINT)
{
    // Makes no sound; it only counts, and the atomic lets any thread call it without a lock.
    ++g_beeps;
    return TRUE;
}

namespace vl::user {

std::vector<MessageBoxRecord> MessageBoxRecords()
{
    Seams& seams = TheSeams();
    std::lock_guard<std::mutex> guard(seams.lock);
    // The copy is made while the lock is held, so the caller can read it while other boxes open.
    return seams.records;
}

void ClearMessageBoxRecords()
{
    Seams& seams = TheSeams();
    std::lock_guard<std::mutex> guard(seams.lock);
    seams.records.clear();
}

const MessageBoxRecord* ShownMessageBox(HWND window)
{
    // The procedure is compared first because DWLP_USER belongs to each dialog's own code; only
    // for this one is it a Box.
    if (reinterpret_cast<DLGPROC>(GetWindowLongPtrA(window, DWLP_DLGPROC)) != BoxProc)
        return nullptr;
    const Box* box = reinterpret_cast<const Box*>(GetWindowLongPtrA(window, DWLP_USER));
    // Points into the stack of the thread showing the box, so it is valid only until that box
    // ends.
    return box ? &box->record : nullptr;
}

int MessageBeepCount()
{
    return g_beeps.load();
}

} // namespace vl::user
