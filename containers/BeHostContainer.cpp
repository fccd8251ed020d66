/*
 * Describes the Be-a-Host list to the shared serial container through constant tables, and routes
 * its two sort commands to the handlers.
 */
#include "BeHostContainer.h"

#include "vlitemlists.h"

namespace {

// The icon and both bitmap lists keep one order: item, new item, then 0.
constexpr UINT kIcons[] = {IDI_BEHOST_ITEM, IDI_BEHOST_NEW_ITEM, 0};
constexpr UINT kLarge[] = {IDB_BEHOST_ITEM_LARGE, IDB_BEHOST_NEW_LARGE, 0};
constexpr UINT kSmall[] = {IDB_BEHOST_ITEM_SMALL, IDB_BEHOST_NEW_SMALL, 0};
constexpr UINT kTitles[] = {IDS_BEHOST_COL_NAME, IDS_BEHOST_COL_DEVICES, IDS_BEHOST_COL_CALLERS};
// One code per title; the sort handlers pass 1 for devices and 2 for callers.
constexpr int kSortCodes[] = {0, 1, 2};
constexpr SerialKindTable kBeHostKind = MakeSerialKindTable(kIcons, kLarge, kSmall, kTitles, kSortCodes, BEHOST_BACKGROUND_SUBMENU, 0);

} // namespace

BEGIN_MESSAGE_MAP(CBeHostContainer, CBeHostContainer::CKindSerialContainer)
    ON_COMMAND(ID_BEHOST_SORT_DEVICES, OnSortByDevices)
    ON_COMMAND(ID_BEHOST_SORT_CALLERS, OnSortByCallers)
END_MESSAGE_MAP()

CBeHostContainer::CBeHostContainer() : CKindSerialContainer(kBeHostKind, "BeHostPrefs") {}
