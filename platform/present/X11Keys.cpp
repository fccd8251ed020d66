/*
 * Translates keysyms by offset within the consecutive runs of letters, digits and function keys,
 * then by searching a table for the rest; it keeps no state.
 */
#include "present/X11Keys.h"

#include "user/keys.h"

#include <X11/keysym.h>

#include <iterator>
#include <utility>

namespace vl::present {

UINT VirtualKeyForKeysym(unsigned long keysym)
{
    // Both letter cases give the capital's code, so Shift does not change the key: XK_c is XK_a +
    // 2, which gives 'A' + 2, 'C'.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<UINT>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<UINT>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<UINT>('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return static_cast<UINT>(VK_F1 + (keysym - XK_F1));
    // Left and right modifiers share one code, as do Return and keypad Enter, so callers cannot
    // tell them apart.
    static constexpr std::pair<unsigned long, UINT> kKeys[] = {
        {XK_Return, VK_RETURN},   {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE},  {XK_Tab, VK_TAB},
        {XK_ISO_Left_Tab, VK_TAB}, {XK_BackSpace, VK_BACK}, {XK_Delete, VK_DELETE},  {XK_Insert, VK_INSERT},
        {XK_space, VK_SPACE},     {XK_Left, VK_LEFT},       {XK_Right, VK_RIGHT},    {XK_Up, VK_UP},
        {XK_Down, VK_DOWN},       {XK_Home, VK_HOME},       {XK_End, VK_END},        {XK_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},       {XK_Shift_L, VK_SHIFT},   {XK_Shift_R, VK_SHIFT},  {XK_Control_L, VK_CONTROL},
        {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},    {XK_Alt_R, VK_MENU},     {XK_Menu, VK_APPS},
    };
    for (const auto& [sym, vk] : kKeys) {
        if (sym == keysym)
            return vk;
    }
    return 0;
}

} // namespace vl::present
