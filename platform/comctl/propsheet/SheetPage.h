// A property-sheet page as the common controls keep it: the caller's description copied
// whole, and the page's window once it has one.
#pragma once

#include "comctl/propsheet.h"

#include "kernel/ResourceTemplates.h"

#include <memory>
#include <optional>
#include <string>

namespace vl::comctl {

// A text given either as a string id of `module` or as a pointer (NULL: empty).
std::string TextOrString(HINSTANCE module, LPCSTR text);

class SheetPage {
public:
    // The page behind a handle, or nullptr (last error ERROR_INVALID_HANDLE) when it is
    // not a live page.
    static SheetPage* FromHandle(HPROPSHEETPAGE handle);
    // Copies `description` (dwSize bytes) and counts the page in its pcRefParent.
    static HPROPSHEETPAGE Create(const PROPSHEETPAGEA& description);
    // PSPCB_RELEASE with the copy, pcRefParent counted down, and the page gone.
    static void Release(SheetPage* page);

    HPROPSHEETPAGE Handle() { return reinterpret_cast<HPROPSHEETPAGE>(this); }
    PROPSHEETPAGEA& Description() { return *reinterpret_cast<PROPSHEETPAGEA*>(m_copy.get()); }

    // The page's template; nullopt when it cannot be found or read.
    std::optional<vl::kernel::DialogTemplate> Template();
    // The tab's label: the title given, else the template's caption.
    std::string Title();
    // Makes the page's window as a child dialog of `sheet`, after PSPCB_CREATE agreed;
    // nullptr when it refused or the template failed.
    HWND CreateWindowIn(HWND sheet);

    HWND window = nullptr;

private:
    explicit SheetPage(const PROPSHEETPAGEA& description);

    std::unique_ptr<std::max_align_t[]> m_copy;
};

} // namespace vl::comctl
