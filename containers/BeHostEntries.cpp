#include "BeHostEntries.h"

#include "itemdata/ItemObjects.h"

#include "vlmain.h"

namespace {

// The directory of the item's callers in the Be-a-Host record.
constexpr size_t kBeHostCallersDir = 22;
constexpr size_t kBeHostCallersDirSize = 259;
static_assert(kBeHostCallersDir + kBeHostCallersDirSize <= kBeHostDevices);

} // namespace

BEGIN_MESSAGE_MAP(CBeHostEntry, CBeHostEntry::CKindItemEntry)
    ON_COMMAND(ID_BEHOST_RUN, OnRunHost)
END_MESSAGE_MAP()

CBeHostEntry::CBeHostEntry(CSerialObject* pItem, CSerialContainer* pContainer) : CKindItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

void CBeHostEntry::LoadColumnTexts(CSerialObject* pItem)
{
    Texts texts;
    if (auto* pBeHost = dynamic_cast<CBeHost*>(pItem)) {
        // Without a separator from the locale the devices are not listed at all.
        if (const std::string separator = ListSeparator(); !separator.empty())
            texts[0] = DeviceNamesInUse(*pBeHost->GetDevices(), separator);
        texts[1] = FieldText(pBeHost->GetRecord() + kBeHostCallersDir, kBeHostCallersDirSize);
    }
    TakeColumnTexts(pItem, texts);
}

void CBeHostEntry::OnRunHost()
{
    LaunchWithItem(IDS_HOST_PROGRAM, IDS_ITEM_ARGUMENTS, FALSE);
}
