// The classic colour scheme and its brushes.
#include "DrawingObjects.h"

#include <array>

namespace {

constexpr std::array<COLORREF, COLOR_INFOBK + 1> kClassic = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};

bool ValidIndex(int index)
{
    return index >= 0 && index < static_cast<int>(kClassic.size());
}

} // namespace

DWORD GetSysColor(int index)
{
    return ValidIndex(index) ? kClassic[index] : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    // Made once, on first use, as stock objects: DeleteObject leaves them alone.
    static const auto brushes = [] {
        std::array<HBRUSH, kClassic.size()> made{};
        for (size_t i = 0; i < kClassic.size(); ++i)
            made[i] = static_cast<HBRUSH>(vl::gdi::ObjectTable::Insert(
                std::make_shared<vl::gdi::Brush>(LOGBRUSH{BS_SOLID, kClassic[i], 0}), true));
        return made;
    }();
    if (!ValidIndex(index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return brushes[index];
}
