// What the entry classes of the item-file kinds share but their data: an item entry with the
// kind's item sub-menu, sheet and column texts, and a new-item row with the kind's label,
// wizard, item entry and sheet.
#pragma once

#include "SerialEntries.h"

#include "vlitemlists.h"

#include <array>
#include <string>

// The row of one item of a kind: sub-menu nSubMenu of the item menu, sheet TSheet, and
// nTexts column texts for sort codes 1 to nTexts, which the kind's LoadColumnTexts fills.
template <class TSheet, int nSubMenu, size_t nTexts>
class CKindItemEntry : public CSerialItemEntry {
public:
    using Texts = std::array<std::string, nTexts>;

    UINT GetMenuId(int* pnSubMenu) override
    {
        *pnSubMenu = nSubMenu;
        return IDR_ITEMLIST_ENTRY;
    }
    LPCSTR GetKindColumnText(int nSortCode) override
    {
        if (nSortCode < 1 || nSortCode > static_cast<int>(nTexts))
            return nullptr;
        return m_texts[static_cast<size_t>(nSortCode - 1)].c_str();
    }

protected:
    using CSerialItemEntry::CSerialItemEntry;

    // Takes texts built aside, with the item's record info, once all of them were made.
    void TakeColumnTexts(CSerialObject* pItem, Texts& texts)
    {
        SetInfo(pItem);
        m_texts.swap(texts);
    }
    int RunPropertySheet(CSerialObject* pItem) override { return RunItemSheet<TSheet>(this, pItem); }

private:
    Texts m_texts;
};

// The new-item row of a kind: label nLabelId, wizard pfnWizard, entries of class TEntry for
// the items it makes, and sheet TSheet on the kind's template item.
template <class TEntry, class TSheet, KindWizard pfnWizard, UINT nLabelId>
class CKindNewItemEntry : public CSerialNewItemEntry {
public:
    explicit CKindNewItemEntry(CSerialContainer* pContainer) : CSerialNewItemEntry(pContainer, nLabelId) {}

    int RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo) override
    {
        return RunKindWizard(pfnWizard, this, lpszDirectory, pInfo);
    }
    CItemEntry* CreateEntry(CSerialObject* pItem) override { return NewEntryOrReport<TEntry>(this, pItem); }

protected:
    int RunPropertySheet(CSerialObject* pItem) override { return RunItemSheet<TSheet>(this, pItem); }
};
