/*
 * Maps an item kind to its container and creates that container on demand. GetContainer finds the
 * row and lets CreateContainer run the maker and Initialize; the row then owns the result until
 * DestroyContainers deletes it.
 */
#include "ItemKindRegistry.h"

#include "BeHostContainer.h"
#include "CallHostContainers.h"
#include "CallerContainer.h"
#include "GatewayContainer.h"
#include "OnlineSvcContainer.h"

#include <new>

CItemKindRegistry::CItemKindRegistry(ContainerMaker pMaker) : m_pMaker(pMaker) {}

CItemKindRegistry::~CItemKindRegistry()
{
    DestroyContainers();
}

CAbsContainer* CItemKindRegistry::MakeKindContainer(int nKind)
{
    switch (nKind) {
    case 1: return new CRemoteCtrlContainer;
    case 2: return new CBeHostContainer;
    case 3: return new CFileXferContainer;
    case 4: return new CGatewayContainer;
    case 6: return new COnlineSvcContainer;
    case 7: return new CCallerContainer;
    // Kind 5 has a row but ends here, so each request for it runs the maker again and gets null.
    default: return nullptr;
    }
}

CAbsContainer* CItemKindRegistry::GetContainer(int nKind)
{
    for (Row& row : m_rows) {
        if (row.nKind != nKind)
            continue;
        if (!row.pContainer)
            CreateContainer(row);
        return row.pContainer;
    }
    return nullptr;
}

void CItemKindRegistry::CreateContainer(Row& row)
{
    CAbsContainer* pContainer = nullptr;
    try {
        pContainer = m_pMaker(row.nKind);
    } catch (CException* e) {
        // Framework exceptions are thrown by pointer and must be released with Delete; either
        // failure leaves the container null.
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    // A container that fails Initialize is deleted at once, so a row never keeps a half-ready one.
    if (pContainer && !pContainer->Initialize()) {
        delete pContainer;
        pContainer = nullptr;
    }
    row.pContainer = pContainer;
}

void CItemKindRegistry::DestroyContainers()
{
    for (Row& row : m_rows) {
        delete row.pContainer;
        // Clearing the pointer lets this run twice, once at program exit and again from the
        // destructor.
        row.pContainer = nullptr;
    }
}

CItemKindRegistry* GetItemKindRegistry()
{
    static CItemKindRegistry registry;
    return &registry;
}
