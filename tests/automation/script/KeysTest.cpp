/*
 * Checks how key names in a script become virtual key codes and modifier flags. A single name is
 * looked up first, then a whole stroke is split into prefixes and a key, and last the flags are
 * turned back into the modifier keys to press. Wrong names must give no value rather than a guess.
 */
#include "automation/Keys.h"

#include <gtest/gtest.h>

using namespace vl::automation;

TEST(Keys, NamesLettersAndDigitsGiveThePlatformsVirtualKeys)
{
    struct Case { const char* name; int vk; };
    // -1 stands for no result. Case is ignored, F1 to F12 are the limits, a leading zero as in F01
    // is refused, and a modifier alone is not a key.
    const Case kCases[] = {
        {"Backspace", 0x08}, {"Tab", 0x09}, {"Enter", 0x0D}, {"Esc", 0x1B}, {"Space", 0x20},
        {"PageUp", 0x21}, {"PageDown", 0x22}, {"End", 0x23}, {"Home", 0x24}, {"Left", 0x25},
        {"Up", 0x26}, {"Right", 0x27}, {"Down", 0x28}, {"Insert", 0x2D}, {"Delete", 0x2E},
        {"Apps", 0x5D}, {"F1", 0x70}, {"f10", 0x79}, {"F12", 0x7B}, {"a", 'A'}, {"Z", 'Z'},
        {"0", '0'}, {"9", '9'}, {"ENTER", 0x0D},
        {"F0", -1}, {"F13", -1}, {"F01", -1}, {"Escape", -1}, {"", -1}, {"!", -1}, {"Ctrl", -1},
    };
    for (const Case& c : kCases) {
        const std::optional<uint8_t> vk = VirtualKeyForName(c.name);
        EXPECT_EQ(vk ? int(*vk) : -1, c.vk) << c.name;
    }
}

TEST(Keys, ModifierPrefixesBecomeFlagsOncePerModifier)
{
    struct Case { const char* text; bool ok; KeyStroke stroke; };
    const Case kCases[] = {
        {"Ctrl+S", true, {'S', kCtrl}},
        {"shift+alt+Tab", true, {0x09, kShift | kAlt}},
        {"Alt+Ctrl+Shift+F4", true, {0x73, kShift | kCtrl | kAlt}},
        {"Ctrl+Ctrl+S", false, {}},
        {"Ctrl+", false, {}},
        {"+A", false, {}},
        {"Win+A", false, {}},
    };
    for (const Case& c : kCases) {
        // A repeated modifier, an empty part on either side of '+' and an unknown prefix refuse
        // the whole stroke.
        const std::optional<KeyStroke> stroke = ParseKeyStroke(c.text);
        ASSERT_EQ(stroke.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*stroke, c.stroke) << c.text;
        }
    }
    EXPECT_EQ(ParseModifiers("Ctrl+Shift"), KeyModifiers(kCtrl | kShift));
    EXPECT_EQ(ParseModifiers("Shift+Shift"), std::nullopt);
    EXPECT_EQ(ParseModifiers("Ctrl+A"), std::nullopt);
}

TEST(Keys, ModifierKeysArePressedCtrlShiftAlt)
{
    // The flags go in as Alt, Shift, Ctrl, yet the keys come out as Ctrl 0x11, Shift 0x10, Alt
    // 0x12: the order is fixed and does not follow the caller.
    EXPECT_EQ(ModifierVirtualKeys(kAlt | kShift | kCtrl), (std::vector<uint8_t>{0x11, 0x10, 0x12}));
    EXPECT_TRUE(ModifierVirtualKeys(kNoModifiers).empty());
}
