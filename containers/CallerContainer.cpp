/*
 * Binds the Callers kind to the shared container base: its icons, bitmaps, column titles, sort
 * codes and two submenus form one constant table, which the constructor passes on with the name
 * "CallerPrefs".
 */
#include "CallerContainer.h"

#include "vlitemlists.h"

namespace {

constexpr UINT kIcons[] = {IDI_CALLER_ITEM, IDI_CALLER_NEW_ITEM, 0};
constexpr UINT kLarge[] = {IDB_CALLER_ITEM_LARGE, IDB_CALLER_NEW_LARGE, 0};
constexpr UINT kSmall[] = {IDB_CALLER_ITEM_SMALL, IDB_CALLER_NEW_SMALL, 0};
constexpr UINT kTitles[] = {IDS_CALLER_COL_NAME, IDS_CALLER_COL_CALLBACK};
constexpr int kSortCodes[] = {0, 1};
constexpr SerialKindTable kCallerKind = MakeSerialKindTable(kIcons, kLarge, kSmall, kTitles, kSortCodes, CALLER_BACKGROUND_SUBMENU, ITEMLIST_SEVERAL_SUBMENU);

} // namespace

CCallerContainer::CCallerContainer() : CKindSerialContainer(kCallerKind, "CallerPrefs") {}
