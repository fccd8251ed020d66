/*
 * Runs a property sheet over one item and writes that item before the sheet may close. The
 * constructor builds a caption when none is given, derived sheets add their pages in the order of
 * a resource table, and DoModal brackets the run by saving and restoring the item's prompt parent.
 * OK and Apply Now share ApplyAndSave, which lets the base sheet store the page fields first and
 * then saves the item.
 */
#include "ItemPropertySheet.h"

#include "MessageHelpers.h"
#include "vlcomm32.h"
#include "vlitemsheets.h"

#include "itemdata/SerialObject.h"
#include "kernel/LittleEndian.h"
#include "kernel/modules.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CItemPropertySheet, CBasePropertySheet)
    ON_WM_CREATE()
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
END_MESSAGE_MAP()

namespace {

const LPCSTR kTableType = MAKEINTRESOURCE(300);

// The display name, read no further than its field.
std::string ItemName(const CSerialObject* pItem)
{
    // ObjDirInfo gives NULL when the manager does not hold the item; the name is then empty.
    const tagRECINFO* pInfo = pItem ? pItem->ObjDirInfo() : nullptr;
    if (!pInfo)
        return {};
    return std::string(pInfo->szDisplayName, strnlen(pInfo->szDisplayName, sizeof pInfo->szDisplayName));
}

// The dialog ids of a page-order table, as far as the resource reaches.
std::vector<WORD> ReadPageOrder(UINT nTableId)
{
    const HINSTANCE hResources = GetResourceInstance();
    const HRSRC hFound = hResources ? FindResourceA(hResources, MAKEINTRESOURCE(nTableId), kTableType) : nullptr;
    const HGLOBAL hLoaded = hFound ? LoadResource(hResources, hFound) : nullptr;
    const auto* pTable = static_cast<const BYTE*>(hLoaded ? LockResource(hLoaded) : nullptr);
    const DWORD dwSize = pTable ? SizeofResource(hResources, hFound) : 0;
    if (dwSize < 2)
        return {};
    // The table is a count word followed by that many id words. The count is capped by the
    // resource size: a 7-byte table that claims 5 ids yields (7 - 2) / 2 = 2.
    const size_t nCount = std::min<size_t>(GetWord(pTable, 0), (dwSize - 2) / 2);
    std::vector<WORD> ids;
    for (size_t i = 0; i < nCount; ++i)
        ids.push_back(GetWord(pTable, 2 + 2 * i));
    return ids;
}

} // namespace

CItemPropertySheet::CItemPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CBasePropertySheet(pszCaption, pParentWnd, iSelectPage), m_pItem(pItem)
{
    if (!pszCaption || !*pszCaption)
        BuildCaption();
}

void CItemPropertySheet::BuildCaption()
{
    const std::string name = ItemName(m_pItem);
    CString caption;
    if (FormatResString(caption, IDS_ITEM_SHEET_CAPTION, static_cast<int>(name.size()), name.c_str()))
        m_strCaption = caption;
}

void CItemPropertySheet::AddPagesInTableOrder(UINT nTableId, std::span<CPropertyPage* const> held)
{
    for (WORD id : ReadPageOrder(nTableId)) {
        for (CPropertyPage* pPage : held) {
            // An integer template id is carried in the pointer value itself, so comparing pointers
            // compares ids; a page whose template is named by a string never matches.
            if (pPage && pPage->m_lpszTemplateName == MAKEINTRESOURCE(id))
                AddPage(pPage);
        }
    }
}

int CItemPropertySheet::DoModal()
{
    // Saved before the window exists, because OnCreate replaces the prompt parent with the sheet's
    // own window, which is gone once the base DoModal returns.
    m_hSavedPromptParent = m_pItem ? m_pItem->GetPromptParent() : nullptr;
    const int nResult = CBasePropertySheet::DoModal();
    if (m_pItem)
        m_pItem->SetPromptParent(m_hSavedPromptParent);
    return nResult;
}

int CItemPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int nResult = CBasePropertySheet::OnCreate(lpCreateStruct);
    if (nResult == 0 && m_pItem)
        m_pItem->SetPromptParent(m_hWnd);
    return nResult;
}

// The item is written while the sheet is still open, so that a failed write keeps the
// user's changes on screen instead of ending the sheet as if they were taken.
void CItemPropertySheet::OnOK()
{
    const CPropertyPage* pCurrent = GetActivePage();
    // Without a current page that has a window there are no fields to store, so the item is saved
    // directly.
    if (pCurrent && pCurrent->m_hWnd ? ApplyAndSave() : SaveItem())
        EndDialog(IDOK);
}

void CItemPropertySheet::OnApplyNow()
{
    ApplyAndSave();
}

BOOL CItemPropertySheet::ApplyAndSave()
{
    // Remembered before the base handler runs, so that the same pages can be marked again if the
    // write fails.
    std::vector<CPropertyPage*> modified;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->IsModified())
            modified.push_back(GetPage(i));
    }
    CBasePropertySheet::OnApplyNow();
    // The base handler did not take the changes; the item is not written and the sheet stays open.
    if (!m_applied)
        return FALSE;
    if (SaveItem())
        return TRUE;
    // The pages were stored but the item was not written, so the base handler's success is
    // withdrawn.
    m_applied = 0;
    for (CPropertyPage* pPage : modified)
        pPage->SetModified(TRUE);
    return FALSE;
}

BOOL CItemPropertySheet::SaveItem()
{
    if (!m_pItem || m_pItem->Save(0, nullptr))
        return TRUE;
    const std::string name = ItemName(m_pItem);
    CString text;
    if (!FormatResString(text, IDS_ITEM_SAVE_FAILED, static_cast<int>(name.size()), name.c_str()))
        text = "The changes cannot be saved.";
    AppMessageBox(this, text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
