/*
 * Builds the column texts of call-host entries and routes their two run commands. The device name
 * comes from the item's connection data, the address or phone number from its first dial entry.
 */
#include "CallHostEntries.h"

#include "itemdata/ItemObjects.h"

namespace {

// The network address beside the phone number of a dial entry.
constexpr size_t kDialNetworkAddress = 160;
constexpr size_t kDialNetworkAddressSize = 25;
static_assert(kDialNetworkAddress + kDialNetworkAddressSize <= kDialEntrySize);

} // namespace

BEGIN_MESSAGE_MAP(CCallHostItemEntry, CCallHostItemEntry::CKindItemEntry)
    ON_COMMAND(ID_REMOTECTRL_RUN, OnRunRemoteControl)
    ON_COMMAND(ID_FILEXFER_RUN, OnRunFileTransfer)
END_MESSAGE_MAP()

CCallHostItemEntry::CCallHostItemEntry(CSerialObject* pItem, CSerialContainer* pContainer)
    : CKindItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

void CCallHostItemEntry::LoadColumnTexts(CSerialObject* pItem)
{
    Texts texts;
    // An item of another class still reaches TakeColumnTexts, with blank texts.
    if (auto* pCallHost = dynamic_cast<CCallHost*>(pItem)) {
        const CONNECT_INFO* pInfo = pCallHost->GetConnectInfo()->GetConnectInfo();
        texts[0] = FieldText(reinterpret_cast<const BYTE*>(pInfo->szDeviceName), sizeof pInfo->szDeviceName);
        // Only the first dial entry is shown; without one, both columns stay blank.
        if (CDialEntryMgr* pDial = pCallHost->GetDialInfo()->GetEntries()->GetAt(0)) {
            // A network device fills the address column and any other device the phone column,
            // never both.
            if (IsNetworkDevice(pInfo->bDeviceType))
                texts[1] = FieldText(pDial->GetEntry() + kDialNetworkAddress, kDialNetworkAddressSize);
            else
                texts[2] = FieldText(pDial->GetEntry() + kPhoneNumber, kPhoneNumberSize);
        }
    }
    TakeColumnTexts(pItem, texts);
}

UINT CFileXferEntry::GetMenuId(int* pnSubMenu)
{
    *pnSubMenu = FILEXFER_ENTRY_SUBMENU;
    return IDR_ITEMLIST_ENTRY;
}
