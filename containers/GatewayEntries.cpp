#include "GatewayEntries.h"

#include "itemdata/ItemObjects.h"

#include "vlmain.h"

namespace {

// The gateway's short identifier: four characters and the terminator.
constexpr size_t kGatewayId = 4240;
constexpr size_t kGatewayIdSize = 5;
static_assert(kGatewayId + kGatewayIdSize <= kGatewayRecordSize);

} // namespace

BEGIN_MESSAGE_MAP(CGatewayEntry, CGatewayEntry::CKindItemEntry)
    ON_COMMAND(ID_GATEWAY_RUN, OnRunGateway)
END_MESSAGE_MAP()

CGatewayEntry::CGatewayEntry(CSerialObject* pItem, CSerialContainer* pContainer) : CKindItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

void CGatewayEntry::LoadColumnTexts(CSerialObject* pItem)
{
    Texts texts;
    if (auto* pGateway = dynamic_cast<CGateway*>(pItem)) {
        std::string separator = ListSeparator();
        if (separator.empty())
            separator = ", ";
        // Each array's devices end with a blank, so the two arrays stay apart even when the
        // first has none in use.
        texts[0] = DeviceNamesInUse(*pGateway->GetFirstDevices(), separator) + " " +
                   DeviceNamesInUse(*pGateway->GetSecondDevices(), separator) + " ";
        texts[1] = FieldText(pGateway->GetRecord() + kGatewayId, kGatewayIdSize);
    }
    TakeColumnTexts(pItem, texts);
}

void CGatewayEntry::OnRunGateway()
{
    LaunchWithItem(IDS_GATEWAY_PROGRAM, IDS_ITEM_ARGUMENTS, FALSE);
}
