#include "BeHostEntries.h"

#include "itemdata/ItemObjects.h"
#include "ItemSheets.h"
#include "SerialContainer.h"

#include "vlitemlists.h"
#include "vlmain.h"
#include "vlwiz32.h"

namespace {

// The directory of the item's callers in the Be-a-Host record.
constexpr size_t kBeHostCallersDir = 22;
constexpr size_t kBeHostCallersDirSize = 259;

} // namespace

BEGIN_MESSAGE_MAP(CBeHostEntry, CSerialItemEntry)
    ON_COMMAND(ID_BEHOST_RUN, OnRunHost)
END_MESSAGE_MAP()

CBeHostEntry::CBeHostEntry(CSerialObject* pItem, CSerialContainer* pContainer) : CSerialItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

UINT CBeHostEntry::GetMenuId(int* pnSubMenu)
{
    *pnSubMenu = BEHOST_ENTRY_SUBMENU;
    return IDR_ITEMLIST_ENTRY;
}

LPCSTR CBeHostEntry::GetKindColumnText(int nSortCode)
{
    if (nSortCode < 1 || nSortCode > static_cast<int>(m_texts.size()))
        return nullptr;
    return m_texts[static_cast<size_t>(nSortCode - 1)].c_str();
}

void CBeHostEntry::LoadColumnTexts(CSerialObject* pItem)
{
    std::array<std::string, 2> texts;
    if (auto* pBeHost = dynamic_cast<CBeHost*>(pItem)) {
        // Without a separator from the locale the devices are not listed at all.
        if (const std::string separator = ListSeparator(); !separator.empty())
            texts[0] = DeviceNamesInUse(*pBeHost->GetDevices(), separator);
        texts[1] = FieldText(pBeHost->GetRecord() + kBeHostCallersDir, kBeHostCallersDirSize);
    }
    SetInfo(pItem);
    m_texts.swap(texts);
}

int CBeHostEntry::RunPropertySheet(CSerialObject* pItem)
{
    return RunItemSheet<CBeHostPropertySheet>(this, pItem);
}

void CBeHostEntry::OnRunHost()
{
    LaunchWithItem(IDS_HOST_PROGRAM, IDS_ITEM_ARGUMENTS, FALSE);
}

CBeHostNewEntry::CBeHostNewEntry(CSerialContainer* pContainer) : CSerialNewItemEntry(pContainer, IDS_BEHOST_NEW_ITEM) {}

int CBeHostNewEntry::RunWizard(LPCSTR lpszDirectory, tagRECINFO* pInfo)
{
    return RunKindWizard(BeAHostWizard, this, lpszDirectory, pInfo);
}

CItemEntry* CBeHostNewEntry::CreateEntry(CSerialObject* pItem)
{
    return NewEntryOrReport<CBeHostEntry>(this, pItem);
}

int CBeHostNewEntry::RunPropertySheet(CSerialObject* pItem)
{
    return RunItemSheet<CBeHostPropertySheet>(this, pItem);
}
