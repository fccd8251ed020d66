// What every property sheet's window shares, whichever library runs its protocol: the
// frame of a tab control over the pages and a row of buttons, pages made child dialogs,
// and the modal run.
#pragma once

#include "comctl/propsheet.h"

#include "kernel/ResourceTemplates.h"

#include <functional>
#include <string>
#include <vector>

namespace vl::comctl {

struct SheetButton {
    int id;
    const char* text;
    DWORD style;  // beyond WS_CHILD | WS_VISIBLE | WS_TABSTOP
};

// A page's template turned into a child dialog's, whatever its style was.
void AsChildDialog(vl::kernel::DialogTemplate& page);

// The pixels a page template takes in `sheet`'s dialog units.
SIZE PagePixels(HWND sheet, const vl::kernel::DialogTemplate& page);

// Makes the tab control (IDC_PROPSHEET_TAB, one tab per title) big enough for a page of
// `page` pixels and the buttons in a row below it on the right, then sizes the sheet round
// them, centred on `owner` or the screen. Returns the tab control.
HWND BuildSheetFrame(HWND sheet, SIZE page, const std::vector<std::string>& titles,
                     const std::vector<SheetButton>& buttons, HWND owner);

// Puts `page` over the tab control's display area, just after it in tab order.
void PlaceSheetPage(HWND sheet, HWND tab, HWND page);

// The sheet's modal run: the owner disabled, the sheet shown, messages pumped through
// `preTranslate` until `ended()`; then the owner enabled, the sheet hidden and the focus
// given back. The caller destroys the sheet.
void RunSheetModally(HWND sheet, HWND owner, const std::function<bool()>& ended,
                     const std::function<bool(MSG&)>& preTranslate);

// The top-level window that stands for `hwnd` as an owner.
HWND TopLevelOwner(HWND hwnd);

} // namespace vl::comctl
