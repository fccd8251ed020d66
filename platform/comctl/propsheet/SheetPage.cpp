// Pages: their copies, the table of live handles, their templates and their windows.
#include "SheetPage.h"

#include "comctl/SheetFrame.h"

#include "kernel/ModuleResources.h"
#include "kernel/modules.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>

namespace vl::comctl {

namespace {

// Every live page of the process, so that a stale handle is refused, never followed.
struct PageTable {
    std::mutex lock;
    std::set<SheetPage*> pages;
};

// The table is allocated once, on the first call, and never deleted, so pages can still be looked
// up or released while static objects are being destroyed at exit.
PageTable& Pages()
{
    static auto* table = new PageTable;
    return *table;
}

// The reference count belongs to the page's owner, which may count it from other threads.
void CountReference(UINT* count, int delta)
{
    // A delta of -1 becomes the largest UINT, and the atomic addition wraps: 3 goes to 2. A null
    // counter is skipped.
    if (count)
        std::atomic_ref<UINT>(*count).fetch_add(static_cast<UINT>(delta));
}

// A page without a callback answers 1, which CreateWindowIn takes as consent. The callback is
// handed the page's own copy, so what it changes there is seen by later readers of Description().
UINT Callback(SheetPage& page, UINT message)
{
    PROPSHEETPAGEA& d = page.Description();
    if (!(d.dwFlags & PSP_USECALLBACK) || !d.pfnCallback)
        return 1;
    return d.pfnCallback(nullptr, message, &d);
}

} // namespace

std::string TextOrString(HINSTANCE module, LPCSTR text)
{
    if (!text)
        return {};
    if (!IS_INTRESOURCE(text))
        return text;
    // LoadStringA cuts a longer string to 255 characters and a terminator. If the id is not found,
    // the zeroed buffer yields an empty string.
    char buffer[256] = {};
    LoadStringA(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, sizeof buffer);
    return buffer;
}

// Storage is rounded up to whole max_align_t units, so the copy is aligned for the structure: with
// 16-byte units, 50 bytes take 4 units. The copy is shallow: titles, templates and pcRefParent
// stay the caller's and must outlive their use through this page.
SheetPage::SheetPage(const PROPSHEETPAGEA& description)
    : m_copy(new std::max_align_t[(description.dwSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)])
{
    std::memcpy(m_copy.get(), &description, description.dwSize);
}

SheetPage* SheetPage::FromHandle(HPROPSHEETPAGE handle)
{
    auto* page = reinterpret_cast<SheetPage*>(handle);
    PageTable& table = Pages();
    std::lock_guard<std::mutex> guard(table.lock);
    // The handle is only compared as a pointer value here; nothing is read through it until the
    // table has confirmed it.
    if (!handle || !table.pages.count(page)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return page;
}

HPROPSHEETPAGE SheetPage::Create(const PROPSHEETPAGEA& description)
{
    auto* page = new SheetPage(description);
    {
        PageTable& table = Pages();
        std::lock_guard<std::mutex> guard(table.lock);
        table.pages.insert(page);
    }
    if (page->Description().dwFlags & PSP_USEREFPARENT)
        CountReference(page->Description().pcRefParent, +1);
    return page->Handle();
}

// The page leaves the table first, so FromHandle refuses its handle while the rest runs. The
// window goes before PSPCB_RELEASE, and the copy is deleted last because the callback and the
// reference count still read it.
void SheetPage::Release(SheetPage* page)
{
    {
        PageTable& table = Pages();
        std::lock_guard<std::mutex> guard(table.lock);
        table.pages.erase(page);
    }
    // A child window dies with its parent, so the stored handle may already be dead when the sheet
    // went first.
    if (page->window && IsWindow(page->window))
        DestroyWindow(page->window);
    Callback(*page, PSPCB_RELEASE);
    if (page->Description().dwFlags & PSP_USEREFPARENT)
        CountReference(page->Description().pcRefParent, -1);
    delete page;
}

std::optional<vl::kernel::DialogTemplate> SheetPage::Template()
{
    const PROPSHEETPAGEA& d = Description();
    if (d.dwFlags & PSP_DLGINDIRECT) {
        if (!d.pResource)
            return std::nullopt;
        return *d.pResource;
    }
    if (!d.pszTemplate)
        return std::nullopt;
    const std::optional<vl::kernel::ResourceData> data =
        vl::kernel::FindModuleResource(d.hInstance, d.pszTemplate, RT_DIALOG);
    if (!data)
        return std::nullopt;
    return vl::kernel::DecodeDialog(data->data, data->size);
}

std::string SheetPage::Title()
{
    const PROPSHEETPAGEA& d = Description();
    if (d.dwFlags & PSP_USETITLE)
        return TextOrString(d.hInstance, d.pszTitle);
    const std::optional<vl::kernel::DialogTemplate> t = Template();
    return t ? t->caption : std::string();
}

HWND SheetPage::CreateWindowIn(HWND sheet)
{
    std::optional<vl::kernel::DialogTemplate> t = Template();
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The template is checked before this, so a page that has none fails without its callback
    // hearing PSPCB_CREATE.
    if (!Callback(*this, PSPCB_CREATE))
        return nullptr;
    AsChildDialog(*t);
    PROPSHEETPAGEA& d = Description();
    // The dialog procedure receives the address of the page's copy as its WM_INITDIALOG parameter;
    // that address holds until Release.
    window = CreateDialogIndirectParamA(d.hInstance, &*t, sheet, d.pfnDlgProc, reinterpret_cast<LPARAM>(&d));
    return window;
}

} // namespace vl::comctl
