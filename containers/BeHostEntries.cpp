#include "BeHostEntries.h"

#include "itemdata/ItemObjects.h"
#include "ItemSheets.h"
#include "SerialContainer.h"

#include "vlitemlists.h"
#include "vlmain.h"
#include "vlwiz32.h"

#include <vector>

namespace {

// The directory of the item's callers in the Be-a-Host record.
constexpr size_t kBeHostCallersDir = 22;
constexpr size_t kBeHostCallersDirSize = 259;

// The user's list separator; empty when the locale gives none.
std::string ListSeparator()
{
    const int nSize = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, nullptr, 0);
    if (nSize <= 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(nSize) + 1, '\0');
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer.data(), nSize) <= 0)
        return {};
    return buffer.data();
}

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
        if (const std::string separator = ListSeparator(); !separator.empty()) {
            CConnectInfoArrayMgr* pDevices = pBeHost->GetDevices();
            for (int i = 0; i < pDevices->GetSize(); ++i) {
                CConnectInfoMgr* pDevice = pDevices->GetAt(i);
                if (!pDevice || !pDevice->IsInUse())
                    continue;
                const CONNECT_INFO* pInfo = pDevice->GetConnectInfo();
                if (!texts[0].empty())
                    texts[0] += separator;
                texts[0] += FieldText(reinterpret_cast<const BYTE*>(pInfo->szDeviceName), sizeof pInfo->szDeviceName);
            }
        }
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
