// Finding the window a selector names among the target's windows.
#pragma once

#include "ScriptTarget.h"
#include "Selector.h"

#include <map>
#include <string>

namespace vl::automation {

// What selectors are resolved against: the scope of `use` and the names of `as`.
struct SearchContext {
    HWND scope = nullptr;  // NULL: every top-level window
    std::map<std::string, HWND> names;
};

Reading<HWND> LocateWindow(ScriptTarget& target, const Selector& selector, const SearchContext& context);

// The top-level window that holds `window` (itself when it is one), or NULL once it is gone.
HWND TopLevelOf(ScriptTarget& target, HWND window);

} // namespace vl::automation
