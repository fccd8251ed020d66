// The entries selected in a container's window, in the order they were selected, and the
// route of commands to the one selected entry.
#pragma once

#include "afx/afxwin.h"

#include <vector>

class CItemEntry;

class CContainerSelection : public CCmdTarget {
public:
    virtual BOOL Add(CItemEntry* pEntry);
    virtual BOOL Remove(CItemEntry* pEntry);
    virtual void Clear();
    // The menu of the selection: the single entry's, or the several-entries menu.
    virtual UINT GetMenuId(int* pnSubMenu);
    // Whether an action on the selection is allowed: one entry, or several that all agree
    // to act together.
    virtual BOOL IsActionable();

    // While exactly one entry is selected every command goes to it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CItemEntry* GetSingleEntry() const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The selected entries in selection order; the container owns them.
    const std::vector<CItemEntry*>& Entries() const { return m_entries; }
    void SetSeveralEntriesMenu(UINT nMenuId, int nSubMenu)
    {
        m_nSeveralMenu = nMenuId;
        m_nSeveralSubMenu = nSubMenu;
    }

private:
    std::vector<CItemEntry*> m_entries;
    UINT m_nSeveralMenu = 0;
    int m_nSeveralSubMenu = 0;
};
