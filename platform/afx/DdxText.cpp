// Data exchange with edits: texts, numbers of each kind, and the length check.
#include "DataExchange.h"

#include "FrameworkStrings.h"
#include "MessageBox.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

void SetText(HWND hWndCtrl, const char* text)
{
    // Setting the same text again would only flicker (and notify).
    CString current;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(current);
    if (current != text)
        ::SetWindowTextA(hWndCtrl, text);
}

// The whole text (blanks around it allowed, a leading '+' too) as a T; false when it is
// not one or does not fit.
template <class T>
bool ParseNumber(const CString& text, T& value)
{
    const char* first = text;
    const char* last = first + text.GetLength();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (first < last && blank(*first))
        ++first;
    while (last > first && blank(last[-1]))
        --last;
    if (last - first > 1 && *first == '+' && first[1] >= '0' && first[1] <= '9')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first < last;
}

// Exchanges a number of kind T, shown in a T of at least its width; nIDPrompt says what
// was expected when the text is not one.
template <class T, class Wide = T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetText(hWndCtrl, std::to_string(static_cast<Wide>(value)).c_str());
        return;
    }
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    Wide parsed{};
    if (!ParseNumber(text, parsed) || parsed > std::numeric_limits<T>::max()) {
        AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = static_cast<T>(parsed);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(hWndCtrl)->GetWindowText(value);
    else
        SetText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) { ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeNumber<BYTE, UINT>(pDX, nIDC, value, AFX_IDP_PARSE_BYTE);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString prompt;
        AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars).c_str());
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
    if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}
