// The property sheet's API: pages made and destroyed, and the modal run of a sheet.
#include "Sheet.h"

#include "comctl/PropSheetSeams.h"

#include "comctl/SheetFrame.h"

#include <atomic>

namespace {

using vl::comctl::Sheet;
using vl::comctl::SheetPage;

// Set by tests for every sheet that ends afterwards.
std::atomic<vl::comctl::PageReleaseOrder> g_releaseOrder{vl::comctl::PageReleaseOrder::BeforeNcDestroy};

// The pages of the header: made here from descriptions, or handed over as handles.
bool CollectPages(const PROPSHEETHEADERA& header, std::vector<SheetPage*>& pages)
{
    // ppsp and phpage share a union, so this one test covers both forms of the header. A null
    // pointer is accepted when nPages is 0.
    if (header.nPages && !header.ppsp) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!(header.dwFlags & PSH_PROPSHEETPAGE)) {
        for (UINT i = 0; i < header.nPages; ++i) {
            // Handles that FromHandle does not recognise are skipped, so the sheet may have fewer
            // pages than nPages says.
            if (SheetPage* page = SheetPage::FromHandle(header.phpage[i]))
                pages.push_back(page);
        }
        return true;
    }
    const auto* at = reinterpret_cast<const BYTE*>(header.ppsp);
    for (UINT i = 0; i < header.nPages; ++i) {
        const auto* description = reinterpret_cast<const PROPSHEETPAGEA*>(at);
        // The size is checked before the description is copied or stepped over. On failure the
        // pages made so far stay in the vector, and the caller has to release them.
        if (description->dwSize < sizeof(PROPSHEETPAGEA)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        pages.push_back(SheetPage::FromHandle(SheetPage::Create(*description)));
        // The step is the description's own dwSize. When a caller adds 8 bytes of its own to each
        // description, the second one starts at sizeof(PROPSHEETPAGEA) + 8.
        at += description->dwSize;
    }
    return true;
}

// Creates the dialog, runs it until the sheet has ended or its window is gone, then takes it down.
// The first page is activated during creation, in WM_INITDIALOG.
INT_PTR RunSheet(Sheet& sheet, const PROPSHEETHEADERA& header)
{
    vl::kernel::DialogTemplate t;
    t.font = sheet.Font();
    // DS_SETFONT is added just when there is a point size, since the flag promises that the
    // template carries a font.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | (t.font.pointSize ? DS_SETFONT : 0);
    t.caption = sheet.Caption();
    const HWND owner = vl::comctl::TopLevelOwner(header.hwndParent);
    HWND hwnd = CreateDialogIndirectParamA(header.hInstance, &t, owner, Sheet::DialogProc, reinterpret_cast<LPARAM>(&sheet));
    if (!hwnd)
        return -1;
    // The sheet sees a key before IsDialogMessageA does; otherwise Ctrl+Tab could be used up by
    // the dialog's own navigation.
    vl::comctl::RunSheetModally(hwnd, owner, [&] { return sheet.Ended(); },
                                [&](MSG& msg) { return sheet.PreTranslate(msg) || IsDialogMessageA(hwnd, &msg); });
    // Page windows go first. The same call in the sheet's WM_DESTROY then finds their handles
    // cleared and does nothing.
    sheet.DestroyPageWindows();
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    // By default WM_DESTROY has already released the pages and this does nothing. With the other
    // release order this is where they go, after DestroyWindow has returned and WM_NCDESTROY is
    // past.
    sheet.ReleasePages();
    return sheet.Saved() ? 1 : 0;
}

} // namespace

namespace vl::comctl {

void SetPageReleaseOrder(PageReleaseOrder order)
{
    // The order is read when a sheet gets WM_DESTROY, so a change also reaches a sheet that is
    // already open.
    g_releaseOrder = order;
}

PageReleaseOrder GetPageReleaseOrder()
{
    return g_releaseOrder;
}

} // namespace vl::comctl

HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page)
{
    if (!page || page->dwSize < sizeof(PROPSHEETPAGEA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return SheetPage::Create(*page);
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE handle)
{
    SheetPage* page = SheetPage::FromHandle(handle);
    if (!page)
        return FALSE;
    SheetPage::Release(page);
    return TRUE;
}

INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header)
{
    if (!header || header->dwSize < sizeof(PROPSHEETHEADERA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    std::vector<SheetPage*> pages;
    // The result is held back until the Sheet exists: if the third of four descriptions is bad,
    // the two pages already made are released by the Sheet's destructor.
    const bool collected = CollectPages(*header, pages);
    Sheet sheet(*header, std::move(pages));  // releases the pages however the run ends
    if (!collected)
        return -1;
    return RunSheet(sheet, *header);
}
