// The entries of Remote Control and File Transfer: both list the same call-host item files
// with the same three column texts (device, network address, phone number) and run them
// with the call-host program; they differ in their menus, labels and wizards.
#pragma once

#include "SerialEntries.h"

#include "vlmain.h"

#include <array>
#include <string>

class CCallHostItemEntry : public CSerialItemEntry {
public:
    CCallHostItemEntry(CSerialObject* pItem, CSerialContainer* pContainer);

    UINT GetMenuId(int* pnSubMenu) override;
    LPCSTR GetKindColumnText(int nSortCode) override;

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;
    int RunPropertySheet(CSerialObject* pItem) override;

    void OnRunRemoteControl() { LaunchWithItem(IDS_CALLHOST_PROGRAM, IDS_ITEM_ARGUMENTS, TRUE); }
    void OnRunFileTransfer() { LaunchWithItem(IDS_CALLHOST_PROGRAM, IDS_FILEXFER_ARGUMENTS, TRUE); }
    DECLARE_MESSAGE_MAP()

private:
    std::array<std::string, 3> m_texts;  // sort codes 1 to 3
};

class CRemoteCtrlEntry : public CCallHostItemEntry {
public:
    using CCallHostItemEntry::CCallHostItemEntry;
    UINT GetMenuId(int* pnSubMenu) override;
};

class CFileXferEntry : public CCallHostItemEntry {
public:
    using CCallHostItemEntry::CCallHostItemEntry;
    UINT GetMenuId(int* pnSubMenu) override;
};

// The new-item row of the call-host kinds: the call-host sheet on the template item.
class CCallHostNewEntry : public CSerialNewItemEntry {
public:
    using CSerialNewItemEntry::CSerialNewItemEntry;
    CItemEntry* CreateEntry(CSerialObject* pItem) override = 0;

protected:
    int RunPropertySheet(CSerialObject* pItem) override;
};

class CRemoteCtrlNewEntry : public CCallHostNewEntry {
public:
    explicit CRemoteCtrlNewEntry(CSerialContainer* pContainer);
    int RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo) override;
    CItemEntry* CreateEntry(CSerialObject* pItem) override;
};

class CFileXferNewEntry : public CCallHostNewEntry {
public:
    explicit CFileXferNewEntry(CSerialContainer* pContainer);
    int RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo) override;
    CItemEntry* CreateEntry(CSerialObject* pItem) override;
};
