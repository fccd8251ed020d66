// The entries of Be-a-Host: the devices in use joined by the user's list separator, the
// callers directory, and the host program started with the item.
#pragma once

#include "SerialEntries.h"

#include <array>
#include <string>

class CBeHostEntry : public CSerialItemEntry {
public:
    CBeHostEntry(CSerialObject* pItem, CSerialContainer* pContainer);

    UINT GetMenuId(int* pnSubMenu) override;
    LPCSTR GetKindColumnText(int nSortCode) override;

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;
    int RunPropertySheet(CSerialObject* pItem) override;

    void OnRunHost();
    DECLARE_MESSAGE_MAP()

private:
    std::array<std::string, 2> m_texts;  // sort codes 1 and 2
};

class CBeHostNewEntry : public CSerialNewItemEntry {
public:
    explicit CBeHostNewEntry(CSerialContainer* pContainer);
    int RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo) override;
    CItemEntry* CreateEntry(CSerialObject* pItem) override;

protected:
    int RunPropertySheet(CSerialObject* pItem) override;
};
