#include "CallHostEntries.h"

#include "itemdata/ItemObjects.h"
#include "ItemSheets.h"
#include "SerialContainer.h"

#include "vlitemlists.h"
#include "vlwiz32.h"

#include <string_view>

namespace {

// The network address beside the phone number of a dial entry.
constexpr size_t kDialNetworkAddress = 160;
constexpr size_t kDialNetworkAddressSize = 25;
static_assert(kDialNetworkAddress + kDialNetworkAddressSize <= kDialEntrySize);

} // namespace

BEGIN_MESSAGE_MAP(CCallHostItemEntry, CSerialItemEntry)
    ON_COMMAND(ID_REMOTECTRL_RUN, OnRunRemoteControl)
    ON_COMMAND(ID_FILEXFER_RUN, OnRunFileTransfer)
END_MESSAGE_MAP()

CCallHostItemEntry::CCallHostItemEntry(CSerialObject* pItem, CSerialContainer* pContainer)
    : CSerialItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

UINT CCallHostItemEntry::GetMenuId(int* pnSubMenu)
{
    *pnSubMenu = REMOTECTRL_ENTRY_SUBMENU;
    return IDR_ITEMLIST_ENTRY;
}

LPCSTR CCallHostItemEntry::GetKindColumnText(int nSortCode)
{
    if (nSortCode < 1 || nSortCode > static_cast<int>(m_texts.size()))
        return nullptr;
    return m_texts[static_cast<size_t>(nSortCode - 1)].c_str();
}

void CCallHostItemEntry::LoadColumnTexts(CSerialObject* pItem)
{
    std::array<std::string, 3> texts;
    if (auto* pCallHost = dynamic_cast<CCallHost*>(pItem)) {
        const CONNECT_INFO* pInfo = pCallHost->GetConnectInfo()->GetConnectInfo();
        texts[0] = FieldText(reinterpret_cast<const BYTE*>(pInfo->szDeviceName), sizeof pInfo->szDeviceName);
        if (CDialEntryMgr* pDial = pCallHost->GetDialInfo()->GetEntries()->GetAt(0)) {
            if (IsNetworkDevice(pInfo->bDeviceType))
                texts[1] = FieldText(pDial->GetEntry() + kDialNetworkAddress, kDialNetworkAddressSize);
            else
                texts[2] = FieldText(pDial->GetEntry() + kPhoneNumber, kPhoneNumberSize);
        }
    }
    SetInfo(pItem);
    m_texts.swap(texts);
}

int CCallHostItemEntry::RunPropertySheet(CSerialObject* pItem)
{
    return RunItemSheet<CCallHostPropertySheet>(this, pItem);
}

UINT CRemoteCtrlEntry::GetMenuId(int* pnSubMenu)
{
    *pnSubMenu = REMOTECTRL_ENTRY_SUBMENU;
    return IDR_ITEMLIST_ENTRY;
}

UINT CFileXferEntry::GetMenuId(int* pnSubMenu)
{
    *pnSubMenu = FILEXFER_ENTRY_SUBMENU;
    return IDR_ITEMLIST_ENTRY;
}

int CCallHostNewEntry::RunPropertySheet(CSerialObject* pItem)
{
    return RunItemSheet<CCallHostPropertySheet>(this, pItem);
}

CRemoteCtrlNewEntry::CRemoteCtrlNewEntry(CSerialContainer* pContainer)
    : CCallHostNewEntry(pContainer, IDS_REMOTECTRL_NEW_ITEM)
{
}

int CRemoteCtrlNewEntry::RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo)
{
    return RunKindWizard(CallHostWizard, this, lpszDirectory, pInfo);
}

CItemEntry* CRemoteCtrlNewEntry::CreateEntry(CSerialObject* pItem)
{
    return NewEntryOrReport<CRemoteCtrlEntry>(this, pItem);
}

CFileXferNewEntry::CFileXferNewEntry(CSerialContainer* pContainer)
    : CCallHostNewEntry(pContainer, IDS_FILEXFER_NEW_ITEM)
{
}

int CFileXferNewEntry::RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo)
{
    return RunKindWizard(FileTransferWizard, this, lpszDirectory, pInfo);
}

CItemEntry* CFileXferNewEntry::CreateEntry(CSerialObject* pItem)
{
    return NewEntryOrReport<CFileXferEntry>(this, pItem);
}
