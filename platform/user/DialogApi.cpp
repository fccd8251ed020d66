// Reading and writing a dialog's controls by id, and dialog units.
#include "user/DialogState.h"

#include <climits>
#include <optional>
#include <string>

using namespace vl::user;

namespace {

// The control `id` of `dialog`, or NULL with the platform's error.
HWND Item(HWND dialog, int id)
{
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Walks direct children in sibling order: of two controls with the same id the first is taken,
    // and a control inside a nested page is found only when that page is passed as the dialog.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == id)
            return c;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The number `text` holds, blanks around it allowed; nothing for any other text or a value
// out of range.
std::optional<UINT> ParseNumber(const std::string& text, bool isSigned)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const std::string number = text.substr(begin, end - begin);
    // At most one sign may stand before the digits. A sign alone is no number, nor is a minus when
    // an unsigned number is asked for, nor "- 5", whose inner blank is not a digit.
    const bool negative = !number.empty() && number[0] == '-';
    const size_t digitsAt = negative || (!number.empty() && number[0] == '+') ? 1 : 0;
    if (number.size() == digitsAt || (negative && !isSigned))
        return std::nullopt;
    unsigned long long magnitude = 0;
    for (size_t i = digitsAt; i < number.size(); ++i) {
        if (number[i] < '0' || number[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<unsigned>(number[i] - '0');
        // Checked after each digit, so magnitude is at most UINT_MAX when the next digit
        // multiplies it by ten and the 64-bit sum cannot wrap, however long the text is.
        if (magnitude > UINT_MAX)
            return std::nullopt;
    }
    if (!isSigned)
        return static_cast<UINT>(magnitude);
    // A negative number reaches one further than a positive one: "-2147483648" passes,
    // "2147483648" does not.
    if (negative ? magnitude > static_cast<unsigned long long>(INT_MAX) + 1 : magnitude > INT_MAX)
        return std::nullopt;
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // The signed value travels in the bits of a UINT: "-1" comes back as 4294967295, and a cast to
    // int restores it.
    return static_cast<UINT>(static_cast<int>(value));
}

} // namespace

HWND GetDlgItem(HWND dialog, int id)
{
    return Item(dialog, id);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND c = Item(dialog, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferMax)
{
    // Emptied before the lookup, so a missing control leaves an empty string and not the buffer's
    // old contents.
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    HWND c = Item(dialog, id);
    return c ? static_cast<UINT>(GetWindowTextA(c, buffer, bufferMax)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits give different text: 4294967295 is written as "-1" when isSigned is set and as
    // "4294967295" when it is not.
    const std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // A return of 0 is ambiguous; this flag tells a control holding "0" from a missing control or
    // unreadable text. Set to FALSE first, it reports failure on both early returns.
    if (translated)
        *translated = FALSE;
    HWND c = Item(dialog, id);
    if (!c)
        return 0;
    // One more than the length, for the terminator GetWindowTextA writes; the resize then cuts the
    // string to what was copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(c)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(c, text.data(), static_cast<int>(text.size()))));
    const std::optional<UINT> value = ParseNumber(text, isSigned != FALSE);
    if (!value)
        return 0;
    if (translated)
        *translated = TRUE;
    return *value;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND c = Item(dialog, id);
    if (!c)
        return FALSE;
    SendMessageA(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND c = Item(dialog, id);
    return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Ids in the range that have no control are passed over. A checkId outside the range leaves
    // the whole range unchecked.
    for (int id = firstId; id <= lastId; ++id) {
        if (HWND c = Item(dialog, id))
            SendMessageA(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND c = Item(dialog, id);
    return c ? SendMessageA(c, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    if (!state || !rect) {
        SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = DialogUnitsToPixels(state->baseUnits, *rect);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    const SIZE units = BaseUnitsOf(nullptr);
    return MAKELONG(units.cx, units.cy);
}
