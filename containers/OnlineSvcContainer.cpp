/*
 * Sets up the online-service list from constant tables and maps three sort commands to its
 * handlers; the template base does the rest.
 */
#include "OnlineSvcContainer.h"

#include "vlitemlists.h"

namespace {

// Item first, new-item second: the entries ask for images 0 and 1 in that order.
constexpr UINT kIcons[] = {IDI_ONLINESVC_ITEM, IDI_ONLINESVC_NEW_ITEM, 0};
constexpr UINT kLarge[] = {IDB_ONLINESVC_ITEM_LARGE, IDB_ONLINESVC_NEW_LARGE, 0};
constexpr UINT kSmall[] = {IDB_ONLINESVC_ITEM_SMALL, IDB_ONLINESVC_NEW_SMALL, 0};
constexpr UINT kTitles[] = {IDS_ONLINESVC_COL_NAME, IDS_ONLINESVC_COL_PHONE, IDS_ONLINESVC_COL_TERMINAL,
                            IDS_ONLINESVC_COL_PROTOCOL};
// Each code equals its column index; codes 1 to 3 select the entry's stored texts 0 to 2.
constexpr int kSortCodes[] = {0, 1, 2, 3};
constexpr SerialKindTable kOnlineSvcKind = MakeSerialKindTable(kIcons, kLarge, kSmall, kTitles, kSortCodes, ONLINESVC_BACKGROUND_SUBMENU, ITEMLIST_SEVERAL_SUBMENU);

} // namespace

BEGIN_MESSAGE_MAP(COnlineSvcContainer, COnlineSvcContainer::CKindSerialContainer)
    ON_COMMAND(ID_ONLINESVC_SORT_PHONE, OnSortByPhone)
    ON_COMMAND(ID_ONLINESVC_SORT_TERMINAL, OnSortByTerminal)
    ON_COMMAND(ID_ONLINESVC_SORT_PROTOCOL, OnSortByProtocol)
END_MESSAGE_MAP()

COnlineSvcContainer::COnlineSvcContainer() : CKindSerialContainer(kOnlineSvcKind, "OnlineSvcPrefs") {}
