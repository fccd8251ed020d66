/*
 * Sets up one property sheet per item kind; the constructors differ in the page-order table they
 * use, while caption, prompt parent and saving come from the base sheet. The Remote Control sheet
 * also prepares the drive data before its pages are added.
 */
#include "ItemSheets.h"

#include "vltables.h"

#include "itemdata/ItemObjects.h"

namespace {

// One bit per drive; the mask has 32 bits, of which the 26 drive letters need only the first 26.
constexpr DWORD kAllDrives = 0xFFFFFFFF;
constexpr int kDriveEntries = 26;

} // namespace

COnlineSvcPropertySheet::COnlineSvcPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd,
                                                 UINT iSelectPage)
    : CItemPropertySheet(pItem, pszCaption, pParentWnd, iSelectPage)
{
    AddPages();
}

void COnlineSvcPropertySheet::AddPages()
{
    AddPagesInTableOrder(IDT_PAGES_ONLINESVC, {});
}

CCallerPropertySheet::CCallerPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd,
                                           UINT iSelectPage)
    : CItemPropertySheet(pItem, pszCaption, pParentWnd, iSelectPage)
{
    AddPages();
}

void CCallerPropertySheet::AddPages()
{
    AddPagesInTableOrder(IDT_PAGES_CALLER, {});
}

CGatewayPropertySheet::CGatewayPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd,
                                             UINT iSelectPage)
    : CItemPropertySheet(pItem, pszCaption, pParentWnd, iSelectPage)
{
    AddPages();
}

void CGatewayPropertySheet::AddPages()
{
    AddPagesInTableOrder(IDT_PAGES_GATEWAY, {});
}

CCallHostPropertySheet::CCallHostPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd,
                                               UINT iSelectPage)
    : CItemPropertySheet(pItem, pszCaption, pParentWnd, iSelectPage)
{
    // The cast gives NULL for a NULL item or one of another kind, and the table pointer then stays
    // NULL. Marking the item modified here makes OK write the kind record even if no page changes
    // it, since the manager skips an unmodified one.
    if (auto* pHost = dynamic_cast<CCallHost*>(pItem)) {
        pHost->SetModified(TRUE);
        // Points into the item's own record, so edits to the table change the item directly and
        // the item must outlive the sheet.
        m_pDriveTable = pHost->GetRecord() + kCallHostDriveTable;
    }
    m_dwDriveMask = kAllDrives;
    m_nDriveCount = kDriveEntries;
    // Called after the drive fields are set, so that a page added here can already use them.
    AddPages();
}

void CCallHostPropertySheet::AddPages()
{
    AddPagesInTableOrder(IDT_PAGES_CALLHOST, {});
}

CBeHostPropertySheet::CBeHostPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd,
                                           UINT iSelectPage)
    : CItemPropertySheet(pItem, pszCaption, pParentWnd, iSelectPage)
{
    AddPages();
}

void CBeHostPropertySheet::AddPages()
{
    AddPagesInTableOrder(IDT_PAGES_BEHOST, {});
}
