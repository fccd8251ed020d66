/*
 * Checks proposed item names and compares file names without regard to ASCII case. CheckName tests
 * length first, then form, then single characters, and returns at the first failure; its
 * device-name test goes through SameName. The functions keep no state and touch no file.
 */
#include "ItemNames.h"

#include "vlio.h"

#include "kernel/AsciiCase.h"
#include "kernel/errors.h"

namespace vlio {

namespace {

bool IsReservedDeviceName(std::string_view name)
{
    // Everything from the first dot on is dropped, then trailing blanks, so "con .txt" is tested
    // as "con" and refused.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (const char* reserved : {"CON", "PRN", "AUX", "NUL"}) {
        if (SameName(stem, reserved))
            return true;
    }
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return SameName(stem.substr(0, 3), "COM") ||
               SameName(stem.substr(0, 3), "LPT");
    return false;
}

} // namespace

std::string NameKey(std::string_view fileName)
{
    std::string key(fileName);
    for (char& c : key)
        c = vl::kernel::AsciiUpper(c);
    return key;
}

bool SameName(std::string_view a, std::string_view b) { return vl::kernel::EqualsIgnoringAsciiCase(a, b); }

DWORD CheckName(std::string_view name, size_t maxLength)
{
    if (name.size() > maxLength)
        return ERROR_FILENAME_EXCED_RANGE;
    // The empty test must come first because front() and back() need at least one character.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.back() == '.' ||
        name.find("..") != std::string_view::npos || IsReservedDeviceName(name))
        return VLIO_ERROR_BAD_NAME;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return VLIO_ERROR_BAD_NAME;
    }
    return 0;
}

bool HasExtension(std::string_view fileName, std::string_view extension)
{
    // The strict comparison demands a stem: ".vbh" alone does not count as having that extension.
    return fileName.size() > extension.size() &&
           SameName(fileName.substr(fileName.size() - extension.size()), extension);
}

std::string NumberedName(std::string_view stem, int n)
{
    std::string name(stem);
    if (n > 1)
        name += " (" + std::to_string(n) + ")";
    return name;
}

} // namespace vlio
