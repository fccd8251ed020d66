// The framework's wrapper of the up-down control.
#pragma once

#include "Wnd.h"

#include "comctl/updown.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // The previous position.
    int SetPos(int nPos);
    // The position in the low word; the high word is non-zero when the buddy's text is no
    // number in the range.
    int GetPos() const;
    void SetRange(int nLower, int nUpper);
    // The upper end in the low word, the lower in the high word.
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
};
