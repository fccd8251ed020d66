// The entries of Remote Control and File Transfer: both list the same call-host item files
// with the same three column texts (device, network address, phone number) and run them
// with the call-host program; they differ in their menus, labels and wizards.
#pragma once

#include "ItemSheets.h"
#include "KindEntries.h"

#include "vlmain.h"
#include "vlwiz32.h"

class CCallHostItemEntry : public CKindItemEntry<CCallHostPropertySheet, REMOTECTRL_ENTRY_SUBMENU, 3> {
public:
    CCallHostItemEntry(CSerialObject* pItem, CSerialContainer* pContainer);

protected:
    void LoadColumnTexts(CSerialObject* pItem) override;

    void OnRunRemoteControl() { LaunchWithItem(IDS_CALLHOST_PROGRAM, IDS_ITEM_ARGUMENTS, TRUE); }
    void OnRunFileTransfer() { LaunchWithItem(IDS_CALLHOST_PROGRAM, IDS_FILEXFER_ARGUMENTS, TRUE); }
    DECLARE_MESSAGE_MAP()
};

class CRemoteCtrlEntry : public CCallHostItemEntry {
public:
    using CCallHostItemEntry::CCallHostItemEntry;
};

class CFileXferEntry : public CCallHostItemEntry {
public:
    using CCallHostItemEntry::CCallHostItemEntry;
    UINT GetMenuId(int* pnSubMenu) override;
};

class CRemoteCtrlNewEntry
    : public CKindNewItemEntry<CRemoteCtrlEntry, CCallHostPropertySheet, CallHostWizard, IDS_REMOTECTRL_NEW_ITEM> {
public:
    using CKindNewItemEntry::CKindNewItemEntry;
};

class CFileXferNewEntry
    : public CKindNewItemEntry<CFileXferEntry, CCallHostPropertySheet, FileTransferWizard, IDS_FILEXFER_NEW_ITEM> {
public:
    using CKindNewItemEntry::CKindNewItemEntry;
};
