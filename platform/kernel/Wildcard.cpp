/*
 * Matches file names against patterns of stars and question marks. MatchesWildcard settles the
 * endings ".*" and "." and leaves the rest to Glob, which folds the case of ASCII letters.
 */
#include "Wildcard.h"

namespace vl::kernel {

namespace {

char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Matching with one step back to the last star: linear in practice, never exponential.
bool Glob(std::string_view pattern, std::string_view name)
{
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more character and retries: "*ab" on "aab" fails at
            // index 1, then matches from there.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so the remaining pattern may consist of stars alone, which match
    // nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    const bool nameHasDot = name.find('.') != std::string_view::npos;
    // "READ*.*" is tried on "README" as "READ*".
    if (pattern.ends_with(".*") && !nameHasDot)
        return Glob(pattern.substr(0, pattern.size() - 2), name);
    // Patterns made up of dots, such as "." and "..", are excluded here and compared literally.
    if (pattern.size() > 1 && pattern.ends_with('.') && pattern.find_first_not_of('.') != std::string_view::npos)
        return !nameHasDot && Glob(pattern.substr(0, pattern.size() - 1), name);
    return Glob(pattern, name);
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace vl::kernel
