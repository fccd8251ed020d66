// The containers of the item kinds, each made and initialised on first use and kept until
// the program ends, so that a kind shown again keeps its loaded list. The dial-up kind (5)
// has no container yet: its switch shows an empty list.
#pragma once

class CAbsContainer;

class CItemKindRegistry {
public:
    // A new, uninitialised container of the kind; NULL for a kind without one.
    using ContainerMaker = CAbsContainer* (*)(int nKind);

    explicit CItemKindRegistry(ContainerMaker pMaker = &MakeKindContainer);
    CItemKindRegistry(const CItemKindRegistry&) = delete;
    CItemKindRegistry& operator=(const CItemKindRegistry&) = delete;
    virtual ~CItemKindRegistry();

    // NULL for a kind outside the table, one without a container, or one whose container
    // could not be made or initialised; the next request then tries again.
    virtual CAbsContainer* GetContainer(int nKind);
    // Deletes the containers made, in row order. The program does it on exit, while OLE
    // and the item engine still work; a later request makes a container again.
    void DestroyContainers();

    // The container classes of the item-file kinds.
    static CAbsContainer* MakeKindContainer(int nKind);

private:
    struct Row {
        CAbsContainer* pContainer;  // owned; NULL until made
        int nKind;
    };
    void CreateContainer(Row& row);

    ContainerMaker m_pMaker;
    // Also the order of destruction.
    Row m_rows[7] = {{nullptr, 1}, {nullptr, 2}, {nullptr, 3}, {nullptr, 4}, {nullptr, 6}, {nullptr, 7}, {nullptr, 5}};
};

// The program's registry; used from the user-interface thread only.
CItemKindRegistry* GetItemKindRegistry();
