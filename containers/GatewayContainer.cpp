/*
 * Supplies the tables that fit the shared serial container to gateways and routes two sort
 * commands to its sorting.
 */
#include "GatewayContainer.h"

#include "vlitemlists.h"

namespace {

// A closing 0 ends each list of image ids.
constexpr UINT kIcons[] = {IDI_GATEWAY_ITEM, IDI_GATEWAY_NEW_ITEM, 0};
constexpr UINT kLarge[] = {IDB_GATEWAY_ITEM_LARGE, IDB_GATEWAY_NEW_LARGE, 0};
constexpr UINT kSmall[] = {IDB_GATEWAY_ITEM_SMALL, IDB_GATEWAY_NEW_SMALL, 0};
constexpr UINT kTitles[] = {IDS_GATEWAY_COL_NAME, IDS_GATEWAY_COL_DEVICES, IDS_GATEWAY_COL_ID};
// One code per title, in the same order. OnSortByDevices passes 1 and OnSortById passes 2, so
// reordering these means changing those handlers too.
constexpr int kSortCodes[] = {0, 1, 2};
constexpr SerialKindTable kGatewayKind = MakeSerialKindTable(kIcons, kLarge, kSmall, kTitles, kSortCodes, GATEWAY_BACKGROUND_SUBMENU, GATEWAY_SEVERAL_SUBMENU);

} // namespace

BEGIN_MESSAGE_MAP(CGatewayContainer, CGatewayContainer::CKindSerialContainer)
    ON_COMMAND(ID_GATEWAY_SORT_DEVICES, OnSortByDevices)
    ON_COMMAND(ID_GATEWAY_SORT_ID, OnSortById)
END_MESSAGE_MAP()

CGatewayContainer::CGatewayContainer() : CKindSerialContainer(kGatewayKind, "GatewayPrefs") {}
