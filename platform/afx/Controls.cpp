// The standard controls' objects: what takes more than one message.
#include "Controls.h"

#include "ListMessages.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

int AfxGetListText(HWND hWnd, int nIndex, CString& rString, const AfxListMessages& m)
{
    rString.Empty();
    // Kept as LRESULT so that the error test comes before the length is narrowed to int.
    const LRESULT nLength = ::SendMessageA(hWnd, m.getTextLen, static_cast<WPARAM>(nIndex), 0);
    // The string was emptied first, so a bad index leaves no old text in it.
    if (nLength == m.error)
        return static_cast<int>(m.error);
    ::SendMessageA(hWnd, m.getText, static_cast<WPARAM>(nIndex),
                   reinterpret_cast<LPARAM>(rString.GetBuffer(static_cast<int>(nLength))));
    // The length is known, so the string need not search for its end. For "Hello" it is 5, without
    // the terminator, for which GetBuffer leaves room.
    rString.ReleaseBuffer(static_cast<int>(nLength));
    return static_cast<int>(nLength);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The control packs both positions into one value: 0x00050002 gives start 2 and end 5. Each
    // has 16 bits, so this form serves positions up to 65535.
    const DWORD dwSel = GetSel();
    nStartChar = LOWORD(dwSel);
    nEndChar = HIWORD(dwSel);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // A start of 0 with an end of -1 selects the whole text; a start of -1 removes the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // EM_SETSEL does not bring the caret into view by itself.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

namespace {

// Narrows the result to int, which suits indexes, counts and error codes. GetItemData calls
// SendMessageA directly instead, because a DWORD_PTR can be wider than int and a stored pointer
// would lose its upper half.
int Send(HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(::SendMessageA(hWnd, nMsg, wParam, lParam));
}

LPARAM Text(LPCSTR lpsz)
{
    return reinterpret_cast<LPARAM>(lpsz);
}

} // namespace

// Both kinds answer the same calls through their own messages.
#define AFX_LIST_CALLS(theClass, m, GetTextName, GetTextLenName) \
    int theClass::AddString(LPCSTR lpsz) { return Send(m_hWnd, m.addString, 0, Text(lpsz)); } \
    int theClass::InsertString(int nIndex, LPCSTR lpsz) { return Send(m_hWnd, m.insertString, static_cast<WPARAM>(nIndex), Text(lpsz)); } \
    int theClass::DeleteString(UINT nIndex) { return Send(m_hWnd, m.deleteString, nIndex); } \
    void theClass::ResetContent() { Send(m_hWnd, m.resetContent); } \
    int theClass::GetCount() const { return Send(m_hWnd, m.getCount); } \
    int theClass::GetCurSel() const { return Send(m_hWnd, m.getCurSel); } \
    int theClass::SetCurSel(int nSelect) { return Send(m_hWnd, m.setCurSel, static_cast<WPARAM>(nSelect)); } \
    int theClass::GetTextLenName(int nIndex) const { return Send(m_hWnd, m.getTextLen, static_cast<WPARAM>(nIndex)); } \
    int theClass::GetTextName(int nIndex, CString& rString) const { return AfxGetListText(m_hWnd, nIndex, rString, m); } \
    DWORD_PTR theClass::GetItemData(int nIndex) const \
    { \
        return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, m.getItemData, static_cast<WPARAM>(nIndex), 0)); \
    } \
    int theClass::SetItemData(int nIndex, DWORD_PTR dwData) \
    { \
        return Send(m_hWnd, m.setItemData, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwData)); \
    } \
    int theClass::FindString(int nStart, LPCSTR lpsz) const { return Send(m_hWnd, m.findString, static_cast<WPARAM>(nStart), Text(lpsz)); } \
    int theClass::FindStringExact(int nStart, LPCSTR lpsz) const \
    { \
        return Send(m_hWnd, m.findStringExact, static_cast<WPARAM>(nStart), Text(lpsz)); \
    } \
    int theClass::SelectString(int nStart, LPCSTR lpsz) { return Send(m_hWnd, m.selectString, static_cast<WPARAM>(nStart), Text(lpsz)); }

// The table argument supplies the message numbers, and the last two arguments name the text calls,
// which differ between the two classes. A new shared call goes into the macro and into both class
// declarations.
AFX_LIST_CALLS(CListBox, kAfxListBox, GetText, GetTextLen)
AFX_LIST_CALLS(CComboBox, kAfxComboBox, GetLBText, GetLBTextLen)
