// Finding menu items by the texts a person reads, as the `menu` and `popup` verbs name them.
#pragma once

#include "user/user.h"

#include <optional>
#include <string>
#include <vector>

namespace vl::automation {

// An item's text as compared: the mnemonic '&' dropped and the accelerator after a tab cut.
std::string MenuItemLabel(HMENU menu, int position);

struct MenuItemFound {
    HMENU menu = nullptr;
    int position = -1;
};

// Walks `window`'s menu bar along `path`, sending WM_INITMENU and a WM_INITMENUPOPUP for
// each pop-up opened on the way, as a person opening them would. Must run on the
// window's thread. Nothing when an item on the path is absent or does not open a pop-up.
std::optional<MenuItemFound> WalkMenuBar(HWND window, const std::vector<std::string>& path);

// The command id of the first item labelled `text` in `menu` or its sub-menus, depth first.
std::optional<UINT> FindMenuCommand(HMENU menu, const std::string& text);

} // namespace vl::automation
