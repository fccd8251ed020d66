// The containers of the seven item kinds, each made on first use. No kind has a container
// yet, so every kind answers NULL and the main window shows no list.
#pragma once

class CAbsContainer;

class CItemKindRegistry {
public:
    virtual ~CItemKindRegistry() = default;
    // NULL when the kind has no container.
    virtual CAbsContainer* GetContainer(int nKind);
};

CItemKindRegistry* GetItemKindRegistry();
