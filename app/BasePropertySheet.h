// The base of every property sheet of the program: the framework's sheet whose Apply Now
// stores only the current page and records whether it did.
#pragma once

#include "afx/afxdlgs.h"

class CBasePropertySheet : public CPropertySheet {
public:
    explicit CBasePropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CBasePropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // 1 when the last Apply Now stored the current page's data, 0 when it was refused.
    int m_applied = 0;

protected:
    // The current page must let go (it may refuse) and store its fields; then no page is
    // modified any more.
    void OnApplyNow();

    DECLARE_MESSAGE_MAP()
};
