// Fixed metrics of a headless screen: the frame sizes are the ones client areas use.
#include "user/WindowSeams.h"

#include "gdi/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace vl::user {

// VL_SCREEN is read once, on the first call; later changes have no effect. "1024x768" gives 1024
// by 768, while a missing, malformed or out-of-range value such as "100x100" leaves the default
// size.
SIZE ScreenSize()
{
    static const SIZE size = [] {
        SIZE s{vl::gdi::kScreenWidth, vl::gdi::kScreenHeight};
        if (const char* text = std::getenv("VL_SCREEN")) {
            int cx = 0, cy = 0;
            if (std::sscanf(text, "%dx%d", &cx, &cy) == 2 && cx >= 320 && cy >= 200 && cx <= 16384 && cy <= 16384)
                s = {cx, cy};
        }
        return s;
    }();
    return size;
}

} // namespace vl::user

// Only the screen metrics can vary, through ScreenSize; the rest are constants. DrawBorder and
// DrawCaption size the frame from these values, so changing one changes what is painted.
int GetSystemMetrics(int index)
{
    constexpr int kCaption = 18, kBorder = 1, kFrame = 4, kScrollBar = 16, kIcon = 32, kSmallIcon = 16;
    const SIZE screen = vl::user::ScreenSize();
    switch (index) {
    case SM_CXSCREEN: case SM_CXMAXIMIZED: case SM_CXMAXTRACK: return screen.cx;
    case SM_CYSCREEN: case SM_CYMAXIMIZED: case SM_CYMAXTRACK: return screen.cy;
    case SM_CXFULLSCREEN: return screen.cx;
    // The screen less one caption: a height of 768 gives 750.
    case SM_CYFULLSCREEN: return screen.cy - kCaption;
    case SM_CYCAPTION: return kCaption;
    // Three pixels less than a normal caption, so 15.
    case SM_CYSMCAPTION: return kCaption - 3;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return kBorder;
    case SM_CXFRAME: case SM_CYFRAME: return kFrame;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return kScrollBar;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return kIcon;
    case SM_CXSMICON: case SM_CYSMICON: return kSmallIcon;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CYMENU: return 19;
    case SM_CXSIZE: case SM_CYSIZE: return kCaption;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMONITORS: return 1;
    case SM_DBCSENABLED: case SM_SWAPBUTTON: return 0;
    // An unknown index gives 0 and leaves the last error alone, so a caller can't tell it from a
    // metric that really is 0.
    default: return 0;
    }
}
