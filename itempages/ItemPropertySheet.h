// The base of the item sheets: named after the item, the item engine's prompt parent while
// its window exists, and the item written when OK or Apply Now takes the changes.
#pragma once

#include "BasePropertySheet.h"

#include <span>

class CSerialObject;

class CItemPropertySheet : public CBasePropertySheet {
public:
    // An empty or NULL caption becomes the item's caption (BuildCaption). The item is not
    // owned and may be NULL.
    CItemPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

    // IDOK only once the item was written; IDCANCEL otherwise. The item's prompt parent is
    // what it was before, whatever the result.
    int DoModal() override;
    // The caption from the resource library's format and the item's name; left as it is
    // when the format cannot be loaded.
    virtual void BuildCaption();

protected:
    // Adds, in the order of the page-order table, each page of `held` whose template the
    // table names; other ids are skipped. A missing or short table adds what it holds.
    void AddPagesInTableOrder(UINT nTableId, std::span<CPropertyPage* const> held);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnOK();
    void OnApplyNow();

    DECLARE_MESSAGE_MAP()

private:
    // The current page's fields stored and the item written. A failed write is reported
    // and leaves the pages modified, so the changes can be applied again.
    BOOL ApplyAndSave();
    // TRUE when written (or there is no item); a failure is reported over the sheet.
    BOOL SaveItem();

    CSerialObject* m_pItem;
    HWND m_hSavedPromptParent = nullptr;
};
