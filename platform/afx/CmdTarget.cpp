/*
 * Finds the handler for a message or command in a chain of static message maps and, for commands,
 * calls it. FindEntry does the walk both for FindMessageEntry, which only returns the entry, and
 * for OnCmdMsg, which picks the call's signature by the entry's tag. The chain starts at the map
 * the virtual GetMessageMap returns, so a derived class's entries are tried before its bases'.
 */
#include "CmdTarget.h"

#include "HandlerCall.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

template <class Match>
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* pMap, Match match)
{
    // The root map has no pfnGetBaseMap, which ends the walk.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nSig != AfxSig_end; ++pEntry) {
            if (match(*pEntry))
                return pEntry;
        }
    }
    return nullptr;
}

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage)
{
    return FindEntry(pMap, [nMessage](const AFX_MSGMAP_ENTRY& entry) {
        if (entry.pnRegistered)
            return *entry.pnRegistered == nMessage;
        // Entries bound to a control or command id are left to OnCmdMsg.
        return entry.nMessage == nMessage && entry.nID == 0 && entry.nLastID == 0;
    });
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // WM_NOTIFY's routes carry the message in the high word; everything else is WM_COMMAND's.
    UINT nMsg = WM_COMMAND;
    // The update code is -1, whose high word is nonzero too, so it must be kept from being split.
    if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI) && HIWORD(nCode) != 0) {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& entry) {
        // Only the low words of the codes are compared: NM_CLICK (-2) is stored as 0xFFFFFFFE but
        // arrives here as 0xFFFE.
        return entry.nMessage == nMsg && !entry.pnRegistered &&
               static_cast<WORD>(entry.nCode) == static_cast<WORD>(nCode) && nID >= entry.nID &&
               nID <= entry.nLastID;
    });
    if (!pEntry)
        return FALSE;
    // A query, such as DoUpdate's, learns the handler without running it.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = pEntry->pfn;
        return TRUE;
    }
    switch (pEntry->nSig) {
    case AfxSig_vv:
        AfxCallHandler<void>(this, pEntry->pfn);
        return TRUE;
    case AfxSig_vw:
        AfxCallHandler<void, UINT>(this, pEntry->pfn, nID);
        return TRUE;
    case AfxSig_bw:
        return AfxCallHandler<BOOL, UINT>(this, pEntry->pfn, nID);
    case AfxSig_cmdui: {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        AfxCallHandler<void, CCmdUI*>(this, pEntry->pfn, pCmdUI);
        const BOOL bHandled = !pCmdUI->m_bContinueRouting;
        // Cleared again so that a handler's ContinueRouting does not stay set for the next target.
        pCmdUI->m_bContinueRouting = FALSE;
        return bHandled;
    }
    case AfxSig_vNMHDRpl: {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        AfxCallHandler<void, NMHDR*, LRESULT*>(this, pEntry->pfn, pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    case AfxSig_vwNMHDRpl: {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        AfxCallHandler<void, UINT, NMHDR*, LRESULT*>(this, pEntry->pfn, nID, pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
