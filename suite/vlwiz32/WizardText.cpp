/*
 * Loads texts and module handles from VLWIZ32.DLL by name and shows plain warning boxes. A text
 * that cannot be loaded comes back as an empty string.
 */
#include "WizardText.h"

#include "kernel/modules.h"
#include "user/user.h"

namespace vlwiz {

HINSTANCE Module()
{
    return GetModuleHandleA("VLWIZ32.DLL");
}

std::string Text(UINT id)
{
    char text[512];
    const int n = LoadStringA(Module(), id, text, sizeof text);
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

void Warn(HWND owner, const std::string& caption, const std::string& text)
{
    MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace vlwiz
