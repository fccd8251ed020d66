#include "ItemKindRegistry.h"

CAbsContainer* CItemKindRegistry::GetContainer(int)
{
    return nullptr;
}

CItemKindRegistry* GetItemKindRegistry()
{
    static CItemKindRegistry registry;
    return &registry;
}
