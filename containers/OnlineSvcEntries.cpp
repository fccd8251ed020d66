/*
 * Fills the columns of an online-service row from its item and launches the service program for
 * it. The texts are copied when loaded, so a changed item shows only after LoadColumnTexts runs
 * again.
 */
#include "OnlineSvcEntries.h"

#include "itemdata/ItemObjects.h"

#include "vlcomm32.h"
#include "vlmain.h"

namespace {

// The file-transfer protocol byte of the online-service record.
constexpr size_t kOnlineServiceProtocol = 1350;
// Stops the build if the offset leaves the part of the record before the extra block.
static_assert(kOnlineServiceProtocol < kOnlineServiceExtra);

} // namespace

BEGIN_MESSAGE_MAP(COnlineSvcEntry, COnlineSvcEntry::CKindItemEntry)
    ON_COMMAND(ID_ONLINESVC_RUN, OnConnect)
END_MESSAGE_MAP()

COnlineSvcEntry::COnlineSvcEntry(CSerialObject* pItem, CSerialContainer* pContainer)
    : CKindItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

void COnlineSvcEntry::LoadColumnTexts(CSerialObject* pItem)
{
    Texts texts;
    // An item of another type leaves all three texts empty.
    if (auto* pService = dynamic_cast<COnlineService*>(pItem)) {
        const BYTE deviceType = pService->GetConnectInfo()->DeviceType();
        // The phone number comes from the first dial entry, and stays empty for a network device
        // or when there is no entry.
        if (CDialEntryMgr* pDial = pService->GetDialInfo()->GetEntries()->GetAt(0); pDial && !IsNetworkDevice(deviceType))
            texts[0] = FieldText(pDial->GetEntry() + kPhoneNumber, kPhoneNumberSize);
        texts[1] = FieldText(pService->GetExtra()->GetBlock(), kOnlineServiceExtraBase);
        // A protocol without a name (above 8, or its string missing) leaves the column empty.
        if (const int nId = LookupXferProtocolNameId(pService->GetRecord()[kOnlineServiceProtocol]); nId != 0)
            texts[2] = ResourceText(static_cast<UINT>(nId));
    }
    TakeColumnTexts(pItem, texts);
}

void COnlineSvcEntry::OnConnect()
{
    LaunchWithItem(IDS_ONLINE_SERVICE_PROGRAM, IDS_ITEM_ARGUMENTS, FALSE);
}
