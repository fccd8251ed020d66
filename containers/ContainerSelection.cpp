/*
 * Keeps a duplicate-free list of borrowed entry pointers. Nothing here frees an entry, so the
 * owner has to take a pointer out before deleting what it names. Menu choice, permission to act
 * and command routing all turn on whether the list holds exactly one entry.
 */
#include "ContainerSelection.h"

#include "ItemEntry.h"

#include <algorithm>
#include <new>

BOOL CContainerSelection::Add(CItemEntry* pEntry)
{
    if (!pEntry)
        return FALSE;
    // An entry already present counts as success and keeps its place in the order.
    if (std::find(m_entries.begin(), m_entries.end(), pEntry) != m_entries.end())
        return TRUE;
    try {
        m_entries.push_back(pEntry);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CContainerSelection::Remove(CItemEntry* pEntry)
{
    auto it = std::find(m_entries.begin(), m_entries.end(), pEntry);
    if (!pEntry || it == m_entries.end())
        return FALSE;
    m_entries.erase(it);
    return TRUE;
}

void CContainerSelection::Clear()
{
    m_entries.clear();
}

UINT CContainerSelection::GetMenuId(int* pnSubMenu)
{
    // With 0 returned here, *pnSubMenu is left as the caller set it.
    if (!IsActionable())
        return 0;
    if (CItemEntry* pEntry = GetSingleEntry()) {
        try {
            return pEntry->GetMenuId(pnSubMenu);
        } catch (CException* e) {
            e->Delete();
            return 0;
        }
    }
    if (pnSubMenu)
        *pnSubMenu = m_nSeveralSubMenu;
    return m_nSeveralMenu;
}

BOOL CContainerSelection::IsActionable()
{
    // A lone entry is never asked IsSingleOnly; that question matters only when several would act
    // together.
    if (m_entries.size() == 1)
        return TRUE;
    if (m_entries.empty())
        return FALSE;
    try {
        for (CItemEntry* pEntry : m_entries)
            if (pEntry->IsSingleOnly())
                return FALSE;
    } catch (CException* e) {
        // An entry that cannot answer counts as a refusal for the whole selection.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CContainerSelection::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CItemEntry* pEntry = GetSingleEntry())
        return pEntry->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CItemEntry* CContainerSelection::GetSingleEntry() const
{
    return m_entries.size() == 1 ? m_entries.front() : nullptr;
}
