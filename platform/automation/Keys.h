// Key names of scripts and the platform's virtual-key codes they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vl::automation {

// Modifier flags held down with a key or a click.
using KeyModifiers = uint8_t;
inline constexpr KeyModifiers kNoModifiers = 0;
inline constexpr KeyModifiers kShift = 1;
inline constexpr KeyModifiers kCtrl = 2;
inline constexpr KeyModifiers kAlt = 4;  // keys pressed with it arrive as WM_SYSKEYDOWN

struct KeyStroke {
    uint8_t virtualKey = 0;
    KeyModifiers modifiers = kNoModifiers;

    bool operator==(const KeyStroke&) const = default;
};

// The virtual-key code of a letter, a digit or a key name (`Tab`, `PageUp`, `F5`),
// without regard to case.
std::optional<uint8_t> VirtualKeyForName(std::string_view name);

// `Ctrl+Shift+Tab`: any of Ctrl+, Shift+, Alt+ (once each) before a key.
std::optional<KeyStroke> ParseKeyStroke(std::string_view text);

// `Ctrl`, `Shift`, `Ctrl+Shift`: modifiers alone, as a click takes them.
std::optional<KeyModifiers> ParseModifiers(std::string_view text);

// The modifier keys' virtual-key codes in the order they are pressed (Ctrl, Shift, Alt);
// they are released in the opposite order.
std::vector<uint8_t> ModifierVirtualKeys(KeyModifiers modifiers);

} // namespace vl::automation
