/*
 * Turns the key names of scripts into virtual-key codes and modifier flags by table lookup, and
 * modifier flags back into the codes of their keys. Both parsers share LeadingModifiers, which
 * consumes each piece that ends in '+' and hands back the remainder: ParseKeyStroke reads that as
 * a key, ParseModifiers as one more modifier. An unknown name, an empty piece or a repeated
 * modifier makes the whole text fail with nullopt.
 */
#include "Keys.h"

#include "kernel/AsciiCase.h"

#include <array>
#include <string>

namespace vl::automation {

namespace {

using vl::kernel::EqualsIgnoringAsciiCase;

struct NamedKey {
    std::string_view name;
    uint8_t virtualKey;
};

constexpr std::array kNamedKeys = {
    NamedKey{"Backspace", 0x08}, NamedKey{"Tab", 0x09},     NamedKey{"Enter", 0x0D},
    NamedKey{"Esc", 0x1B},       NamedKey{"Space", 0x20},   NamedKey{"PageUp", 0x21},
    NamedKey{"PageDown", 0x22},  NamedKey{"End", 0x23},     NamedKey{"Home", 0x24},
    NamedKey{"Left", 0x25},      NamedKey{"Up", 0x26},      NamedKey{"Right", 0x27},
    NamedKey{"Down", 0x28},      NamedKey{"Insert", 0x2D},  NamedKey{"Delete", 0x2E},
    NamedKey{"Apps", 0x5D},
};

constexpr uint8_t kF1 = 0x70;

struct Modifier {
    std::string_view name;
    KeyModifiers flag;
    uint8_t virtualKey;
};

// In pressing order.
constexpr std::array kModifiers = {
    Modifier{"Ctrl", kCtrl, 0x11},
    Modifier{"Shift", kShift, 0x10},
    Modifier{"Alt", kAlt, 0x12},
};

std::optional<KeyModifiers> ModifierForName(std::string_view name)
{
    for (const Modifier& modifier : kModifiers) {
        if (EqualsIgnoringAsciiCase(name, modifier.name))
            return modifier.flag;
    }
    return std::nullopt;
}

// Splits `text` at '+' and reads every piece but the last as a modifier, each once.
// `last` receives the final piece.
std::optional<KeyModifiers> LeadingModifiers(std::string_view text, std::string_view& last)
{
    // "Ctrl+Shift+Tab" sets 2, then 1, and leaves "Tab" with modifiers 3. In "Ctrl++" the second
    // piece is empty and matches no modifier, so '+' cannot itself be named as a key.
    KeyModifiers modifiers = kNoModifiers;
    size_t plus;
    while ((plus = text.find('+')) != std::string_view::npos) {
        const std::optional<KeyModifiers> flag = ModifierForName(text.substr(0, plus));
        if (!flag || (modifiers & *flag))
            return std::nullopt;
        modifiers |= *flag;
        text.remove_prefix(plus + 1);
    }
    last = text;
    return modifiers;
}

} // namespace

std::optional<uint8_t> VirtualKeyForName(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    // The virtual-key code of a letter or digit equals its upper-case ASCII code, so "a" gives
    // 0x41.
    if (name.size() == 1) {
        const char c = vl::kernel::AsciiUpper(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return static_cast<uint8_t>(c);
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (EqualsIgnoringAsciiCase(name, key.name))
            return key.virtualKey;
    }
    // The length limit leaves std::stoi one or two digits, so it cannot overflow, and
    // one-character names have already returned, so `number` is not empty. "F12" gives 0x70 + 12 -
    // 1 = 0x7B; "F0", "F05" and "F13" give nothing.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        const std::string number(name.substr(1));
        if (number.find_first_not_of("0123456789") == std::string::npos && number[0] != '0') {
            const int n = std::stoi(number);
            if (n >= 1 && n <= 12)
                return static_cast<uint8_t>(kF1 + n - 1);
        }
    }
    return std::nullopt;
}

std::optional<KeyStroke> ParseKeyStroke(std::string_view text)
{
    std::string_view name;
    const std::optional<KeyModifiers> modifiers = LeadingModifiers(text, name);
    if (!modifiers)
        return std::nullopt;
    const std::optional<uint8_t> key = VirtualKeyForName(name);
    if (!key)
        return std::nullopt;
    return KeyStroke{*key, *modifiers};
}

std::optional<KeyModifiers> ParseModifiers(std::string_view text)
{
    std::string_view last;
    std::optional<KeyModifiers> modifiers = LeadingModifiers(text, last);
    // LeadingModifiers cannot see a repeat in the last piece, so "Ctrl+Ctrl" is caught by the mask
    // test below. If it failed, `last` is still empty and matches nothing.
    const std::optional<KeyModifiers> flag = ModifierForName(last);
    if (!modifiers || !flag || (*modifiers & *flag))
        return std::nullopt;
    return static_cast<KeyModifiers>(*modifiers | *flag);
}

std::vector<uint8_t> ModifierVirtualKeys(KeyModifiers modifiers)
{
    std::vector<uint8_t> keys;
    for (const Modifier& modifier : kModifiers) {
        if (modifiers & modifier.flag)
            keys.push_back(modifier.virtualKey);
    }
    return keys;
}

} // namespace vl::automation
