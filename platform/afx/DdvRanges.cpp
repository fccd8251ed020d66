// Range checks of numbers just saved.
#include "DataExchange.h"

#include "FrameworkStrings.h"
#include "MessageBox.h"

#include <string>

namespace {

template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    // Both ends are allowed: with 1 to 10, 10 passes and 11 is refused. Loading is not checked.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    AfxFormatString2(prompt, AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal).c_str(), std::to_string(maxVal).c_str());
    // Shown before Fail, because UpdateData reports nothing for the exception Fail throws.
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
    pDX->Fail();
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { CheckRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    // Widening to UINT changes no BYTE value, so the result of the comparison is the same.
    CheckRange<UINT>(pDX, value, minVal, maxVal);
}
