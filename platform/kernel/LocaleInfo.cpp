/*
 * Answers locale queries from one fixed table of US English values, which the user and system
 * default locales share. A query checks the locale, strips the no-override flag, then scans the
 * table for the type.
 */
#include "CountedText.h"
#include "UserLocale.h"

#include <cstring>

namespace vl::kernel {

bool IsKnownLocale(LCID locale)
{
    return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == kUsEnglish;
}

namespace {

struct LocaleValue { LCTYPE type; const char* text; };
constexpr LocaleValue kUsEnglishValues[] = {
    {LOCALE_SLANGUAGE, "English (United States)"},
    {LOCALE_ICOUNTRY, "1"},
    {LOCALE_SLIST, ","},
    {LOCALE_SDECIMAL, "."},
    {LOCALE_STHOUSAND, ","},
    {LOCALE_SDATE, "/"},
    {LOCALE_STIME, ":"},
    {LOCALE_SSHORTDATE, "M/d/yy"},
    {LOCALE_IDATE, "0"},
    {LOCALE_ITIME, "0"},
    {LOCALE_S1159, "AM"},
    {LOCALE_S2359, "PM"},
    {LOCALE_IDEFAULTANSICODEPAGE, "1252"},
};

} // namespace
} // namespace vl::kernel

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size)
{
    using namespace vl::kernel;
    if (!IsKnownLocale(locale)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // There are no user overrides, so asking to skip them changes nothing.
    type &= ~static_cast<LCTYPE>(LOCALE_NOUSEROVERRIDE);
    for (const LocaleValue& v : kUsEnglishValues) {
        if (v.type == type) {
            // The length includes the terminating zero, so "AM" is passed as 3 characters.
            return CopyCountedText(std::string_view(v.text, std::strlen(v.text) + 1), buffer, size);
        }
    }
    // The locale is fine but the table has no such type, hence a different error from the one
    // above.
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
}
