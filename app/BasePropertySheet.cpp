/*
 * Handles Apply Now for the current page alone. m_applied is cleared first, so a missing page or a
 * refusal by OnKillActive leaves it 0, and OnOK runs only after the page has agreed.
 */
#include "BasePropertySheet.h"

BEGIN_MESSAGE_MAP(CBasePropertySheet, CPropertySheet)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
END_MESSAGE_MAP()

CBasePropertySheet::CBasePropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CBasePropertySheet::CBasePropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

void CBasePropertySheet::OnApplyNow()
{
    m_applied = 0;
    CPropertyPage* pCurrent = GetActivePage();
    if (!pCurrent || !pCurrent->OnKillActive())
        return;
    pCurrent->OnOK();
    m_applied = 1;
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->CPropertyPage::SetModified(FALSE);
}
